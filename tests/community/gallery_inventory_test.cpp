/*
 * Tests drive the gallery, tag search and avatar inventory clients against a scripted local server
 * and check what they send and how they settle. The fixture builds a gallery service on the
 * started root, and its upload helper runs one upload to its callback and returns the outcome with
 * the request lines the server recorded. Server scripts and the request record are shared state,
 * so a test scripts its answers before a call and reads the record after it. Uploads are checked
 * as a chain of requests in which a failed step ends the rest.
 */
#include <gtest/gtest.h>

#include "community/avatar_inventory/avatar_inventory_service.h"
#include "community/gallery/gallery_service.h"
#include "community/gallery/gallery_tags.h"
#include "community_test.h"

namespace KIVO::Testing {
namespace {

using namespace Core;
using Headers = std::vector<std::pair<std::string, std::string>>;

class GalleryInventoryTest : public CommunityTest {
protected:
    // The base set-up has to run first, because the gallery service is built from the root's
    // managers.
    void SetUp() override {
        CommunityTest::SetUp();
        gallery = std::make_unique<Gallery::GalleryService>(*root->networkManager, account, *root->configurationManager,
                                                            server.Url("/gallery/"));
    }

    /// Runs an upload to its callback: the outcome, and the paths that were asked for, in order.
    std::pair<std::string, std::vector<std::string>> Upload(const std::string& tag, const std::string& description) {
        // The record is emptied first, so the returned paths, and the indexes a test uses on the
        // server's requests afterwards, belong to this upload alone.
        server.ClearRequests();
        std::optional<bool> outcome;
        int calls = 0;
        // The picture holds a zero byte, so its length of 6 is given explicitly; built from the
        // literal alone, the string would end after "PNG".
        gallery->UploadPicture("My rocket", tag, description, std::string("\x89PNG\0\1", 6), [&](bool success) {
            outcome = success;
            ++calls;
        });
        EXPECT_TRUE(StepUntil([&] { return outcome.has_value(); }));
        // A few more steps after the first callback give a second one time to arrive, which the
        // count below would then catch.
        Step(5);
        EXPECT_EQ(calls, 1);
        std::vector<std::string> paths;
        for (const auto& request : server.Requests("/gallery/*"))
            paths.push_back(request.method + " " + request.target);
        // An upload whose callback never came also reads as "false" here, but the wait above has
        // by then failed the test.
        return {outcome.value_or(false) ? "true" : "false", paths};
    }

    std::unique_ptr<Gallery::GalleryService> gallery;
};

TEST_F(GalleryInventoryTest, AnUploadTakesItsStepsInOrder) {
    // The album id contains a space, so the later paths show that it is escaped: "alb 1" becomes
    // "alb%201" in each of them.
    server.Answer("/gallery/api/v1/albums", Services::Response::Json("\"alb 1\""));
    server.Answer("/gallery/api/v1/albums/*", Services::Response::Json("{}"));
    const auto [outcome, paths] = Upload("", "");
    EXPECT_EQ(outcome, "true");
    EXPECT_EQ(paths, (std::vector<std::string>{
                         "POST /gallery/api/v1/albums", "POST /gallery/api/v1/albums/alb%201/title",
                         "POST /gallery/api/v1/albums/alb%201/image", "POST /gallery/api/v1/albums/alb%201/finish"}));
    const auto requests = server.Requests("/gallery/*");
    EXPECT_EQ(requests[0].body,
              R"({"Culture":"en-US","Experiences":["KivoCatalog"],"SystemTags":["KivoCatalog"],"ContextUrl":""})");
    // The same token goes out twice, bare in csrfToken and with the "Bearer " prefix in
    // Authorization.
    EXPECT_EQ(requests[0].Header("csrfToken"), "tok-1");
    EXPECT_EQ(requests[0].Header("Authorization"), "Bearer tok-1");
    EXPECT_EQ(requests[1].body, R"({"Text":"My rocket"})");
    ASSERT_EQ(requests[2].parts.size(), 1u);
    EXPECT_EQ(requests[2].parts[0].name, "file");
    // Comparing all 6 bytes shows that the part is sent as binary data and isn't cut at the zero
    // byte.
    EXPECT_EQ(requests[2].parts[0].content, std::string("\x89PNG\0\1", 6));
    EXPECT_TRUE(requests[2].Header("Content-Type").value_or("").starts_with("multipart/form-data; boundary="));
    EXPECT_EQ(requests[3].body, "{}");

    // A tag and a description add one request each, so the 4 steps above become 6. The two come
    // after the title, at indexes 2 and 3, which leaves the image and the finish for last.
    const auto [tagged, taggedPaths] = Upload("tag-guid", "Built on the desk");
    EXPECT_EQ(tagged, "true");
    ASSERT_EQ(taggedPaths.size(), 6u);
    EXPECT_EQ(taggedPaths[2], "POST /gallery/api/v1/albums/alb%201/catalog-tag");
    EXPECT_EQ(taggedPaths[3], "POST /gallery/api/v1/albums/alb%201/description");
    const auto tagRequest = server.Requests("/gallery/*")[2];
    EXPECT_EQ(tagRequest.body, R"({"Tag":"tag-guid"})");
    EXPECT_EQ(tagRequest.Header("Authorization"), "Bearer tok-1");
    // Unlike the album creation checked above, the tag request carries the bearer token without a
    // csrfToken.
    EXPECT_FALSE(tagRequest.Header("csrfToken"));
}

TEST_F(GalleryInventoryTest, AFailureAnywhereEndsTheUploadWithFalse) {
    // Each row scripts one failure and gives the number of requests that may reach the server, the
    // failing one included: a refused title makes 2, the creation and the title. The id ".." stops
    // after the creation, since as a path segment it would lead out of the albums. Signed out,
    // nothing is sent at all.
    const struct {
        const char* name;
        std::function<void()> script;
        size_t requests;
    } cases[] = {
        {"creation refused", [&] { server.Fail("/gallery/api/v1/albums", 500); }, 1},
        {"title refused",
         [&] {
             server.Answer("/gallery/api/v1/albums", Services::Response::Json("\"a1\""));
             server.Fail("/gallery/api/v1/albums/a1/title", 404);
         },
         2},
        {"image refused",
         [&] {
             server.Answer("/gallery/api/v1/albums", Services::Response::Json("\"a1\""));
             server.Answer("/gallery/api/v1/albums/a1/title", Services::Response::Json("{}"));
             server.Fail("/gallery/api/v1/albums/a1/image", 500);
         },
         3},
        {"finish refused",
         [&] {
             server.Answer("/gallery/api/v1/albums", Services::Response::Json("\"a1\""));
             server.Answer("/gallery/api/v1/albums/a1/title", Services::Response::Json("{}"));
             server.Answer("/gallery/api/v1/albums/a1/image", Services::Response::Json("{}"));
             server.Fail("/gallery/api/v1/albums/a1/finish", 500);
         },
         4},
        {"an album id that would name another endpoint",
         [&] { server.Answer("/gallery/api/v1/albums", Services::Response::Json("\"..\"")); }, 1},
        {"signed out", [&] { account.signedIn = false; }, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        // Both resets come before the row's script: answers left from the row before could let a
        // step succeed, and the script of the last row sets signedIn to false itself.
        server.ClearScripts();
        account.signedIn = true;
        row.script();
        const auto [outcome, paths] = Upload("", "");
        EXPECT_EQ(outcome, "false");
        EXPECT_EQ(paths.size(), row.requests);
    }
}

TEST_F(GalleryInventoryTest, TagsAreFoundByExactNameAndIndex) {
    // Each entry is a guid followed by its name. The lookup by name is case-sensitive, and an
    // index outside 0 to 1 gives nullopt instead of reading past the two entries.
    Gallery::GalleryTags tags{{{"g-1", "City"}, {"g-2", "Space"}}};
    EXPECT_EQ(tags.GetGuidByTag("Space"), "g-2");
    EXPECT_EQ(tags.GetGuidByTag("space"), std::nullopt);
    EXPECT_EQ(tags.GetGuidByIndex(0), "g-1");
    EXPECT_EQ(tags.GetGuidByIndex(-1), std::nullopt);
    EXPECT_EQ(tags.GetGuidByIndex(2), std::nullopt);

    // The endpoint is a static member, so it is pointed at the local server before the list is
    // asked for.
    Gallery::GalleryServiceHelper::_supportedTagsEndpoint = server.Url("/search/api/v3/tag/_search");
    server.Answer("/search/api/v3/tag/_search", Services::Response::Json(R"({"hits":{"total":2}})"), 1);
    const auto list = Gallery::GalleryServiceHelper::GetTagsList(
        root->networkManager->HTTPService(), root->configurationManager->applicationConfiguration.get());
    ASSERT_TRUE(StepUntil([&] { return list.IsDone(); }));
    EXPECT_EQ(list.Value()["hits"]["total"].AsInt(), 2);
    const auto sent = server.Requests("/search/api/v3/tag/_search").back();
    EXPECT_EQ(sent.body, R"({"query":{"bool":{"filter":[{"term":{"language":"en-US"}}]}},)"
                         R"("_source":["invariantId","title"],"size":5000})");
    // The search identifies itself with an API key and sends no account token.
    EXPECT_EQ(sent.Header("x-api-key"), "local-search-key");
    EXPECT_FALSE(sent.Header("Authorization"));

    // Without a configuration nothing is sent.
    server.ClearRequests();
    // The refusal is there as soon as the call returns, so the promise is checked without stepping
    // the loop.
    const auto refused = Gallery::GalleryServiceHelper::GetTagsList(root->networkManager->HTTPService(), nullptr);
    EXPECT_TRUE(refused.IsRejected());
    EXPECT_EQ(server.Count(), 0);
}

TEST_F(GalleryInventoryTest, InventoryRequests) {
    AvatarInventory::AvatarInventoryService inventory(*root->networkManager, account, server.Url("/inventory"));
    const Headers headers = {{"Content-Type", "application/xml"},
                             {"Accept", "application/xml"},
                             {"csrfToken", "tok-1"},
                             {"Authorization", "Bearer tok-1"}};
    // The body is handed on as received. The inventory calls don't parse it, which is why the
    // table expects even "<html>not json" as an ok result.
    const auto text = [](const std::string& body) { return body; };
    RunTable({
        {"items", [&] { return Describe<std::string>(inventory.GetItemsList(), text); }, "GET",
         "/inventory/api/v3/items?request.platform=android", headers, "", "<items><item id=\"1\"/></items>",
         "ok <items><item id=\"1\"/></items>", "ok ", "ok ", "ok <html>not json", "ok "},
        {"outfit", [&] { return Describe<std::string>(inventory.GetActiveOutfit(), text); }, "GET",
         "/inventory/api/v3/outfits/active", headers, "", "<outfit/>", "ok <outfit/>", "ok ", "ok ",
         "ok <html>not json", "ok "},
    });
    // The platform changes after the service was built, and the next request already says ios, so
    // it is read for each request and not kept from construction.
    host.platform = Platform::IPhone;
    server.Answer("*", Services::Response::Json("<items/>"), 1);
    EXPECT_EQ(Settle(Describe<std::string>(inventory.GetItemsList(), text)), "ok <items/>");
    EXPECT_EQ(server.Requests().back().target, "/inventory/api/v3/items?request.platform=ios");
}

}  // namespace
}  // namespace KIVO::Testing
