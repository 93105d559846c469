/*
 * Runs the local content services on a small folder tree and asks them for search hits, resized
 * pictures and asset files. The fixture writes the tree anew for each test. Answers are judged by
 * status code, by the ids of the hits in order, or by the picture that comes back.
 */
#include <gmock/gmock.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include "base/files.h"
#include "base/json.h"
#include "services/client.h"
#include "services/local_services.h"
#include "support/process/temp_folder.h"

namespace KIVO::Testing {
namespace {

using namespace Services;

const std::string KEY = "TestKey000000000000000000000000000000000";

void Append(void* context, void* data, int size) {
    static_cast<std::string*>(context)->append(static_cast<const char*>(data), size_t(size));
}

// One flat colour at 3 bytes a pixel, so a picture 400 wide has rows of 1200 bytes. Append
// collects the encoded output in the string.
std::string Png(int width, int height) {
    std::vector<unsigned char> pixels(size_t(width * height * 3), 200);
    std::string png;
    stbi_write_png_to_func(Append, &png, width, height, 3, pixels.data(), width * 3);
    return png;
}

/// The tree that `kivo-content pack` would have written, cut down to what these services read.
struct ContentServicesTest : testing::Test {
    // The members are built before this body runs, so the services already exist when these files
    // appear and must find them later.
    ContentServicesTest() {
        WriteFileAtomically(site / "search/products.json", R"([
            {"_id": "1001", "_source": {"product_number": "1001", "primary_image": {"url": "{base}/assets/pictures/products/1001.png"}}},
            {"_id": "1002", "_source": {"product_number": "1002"}}])");
        WriteFileAtomically(site / "search/themes.json", R"([
            {"_id": "farm_en-gb", "_source": {"title": "Farm"}}, {"_id": "farm_de-de", "_source": {"title": "Hof"}},
            {"_id": "space_en-gb", "_source": {"title": "Space"}}])");
        WriteFileAtomically(site / "pictures/products/1001.png", Png(400, 200));
        WriteFileAtomically(site / "pictures/broken.png", "not a picture");
        WriteFileAtomically(state / "secret.png", Png(4, 4));
    }

    Reply Search(const std::string& index, const std::string& query, const std::string& key = KEY) {
        return Fetch(services, "/api/v4/" + index + "/_search", {"x-api-key: " + key, "Content-Type: application/json"},
                     query);
    }
    std::vector<std::string> Ids(const Reply& reply) {
        std::vector<std::string> ids;
        for (const Json& hit : Json::Parse(reply.body)["hits"]["hits"].Items()) ids.push_back(hit["_id"].AsString());
        return ids;
    }

    // Both folders stand before the services, which take their paths, so they exist first and are
    // removed last.
    TempFolder site, state;
    LocalServices services{{.stateFolder = state.Path(), .contentFolder = site.Path(), .searchKey = KEY}};
};

TEST_F(ContentServicesTest, SearchAnswersProductAndThemeQueriesOnlyWithTheKey) {
    const std::string product = R"({"query": {"bool": {"filter": [{"term": {"product_number": "1001"}}]}}})";
    const Reply found = Search("kivo_product", product);
    ASSERT_EQ(found.status, 200);
    EXPECT_THAT(Ids(found), testing::ElementsAre("1001"));
    // The stored address starts with {base}; the answer has to carry the server's own URL in its
    // place.
    EXPECT_EQ(Json::Parse(found.body)["hits"]["hits"].Items()[0]["_source"]["primary_image"]["url"].AsString(),
              services.Url("/assets/pictures/products/1001.png"));

    // This query differs in shape from the product one: the size is a string, the filter is a
    // single object instead of a list, and terms takes several values.
    const std::string themes =
        R"({"size": "150", "query": {"bool": {"filter": {"terms": {"_id": ["farm_de-de", "space_en-gb"]}}}}})";
    EXPECT_THAT(Ids(Search("kivo_catalog_theme", themes)), testing::ElementsAre("farm_de-de", "space_en-gb"));
    // The stored themes have no invariant_id field, yet farm has to match both farm_en-gb and
    // farm_de-de and leave out space_en-gb.
    const std::string check = R"({"query": {"bool": {"filter": {"term": {"invariant_id": "farm"}}}}})";
    EXPECT_THAT(Ids(Search("kivo_catalog_theme", check)), testing::ElementsAre("farm_en-gb", "farm_de-de"));

    EXPECT_EQ(Search("kivo_product", product, "wrong").status, 403);
    EXPECT_EQ(Fetch(services, "/api/v4/kivo_product/_search", {}, product).status, 403);
    EXPECT_EQ(Search("kivo_product", "not json").status, 400);
    EXPECT_EQ(services.Requests("/api/*").front().Header("x-api-key"), KEY);  // tests can read what was asked
}

TEST_F(ContentServicesTest, TheResizerScalesOnlyItsOwnPictures) {
    const Reply resized =
        Fetch(services, "/resize?width=100&imageUrl=" + services.Url("/assets/pictures/products/1001.png"));
    ASSERT_EQ(resized.status, 200);
    int width = 0, height = 0, channels = 0;
    ASSERT_TRUE(stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(resized.body.data()), int(resized.body.size()),
                                      &width, &height, &channels));
    // The height follows from the picture's ratio: 400 by 200 at width 100 gives 200 * 100 / 400 =
    // 50.
    EXPECT_EQ(width, 100);
    EXPECT_EQ(height, 50);

    const std::string own = services.Url("/assets/pictures/");
    // Another host, or a path that climbs out of the pictures folder, gives 403; a missing picture
    // 404; a file that is no picture 500; a width that is absent, 0 or 99999 gives 400.
    const struct {
        std::string query;
        int status;
    } cases[] = {
        {"width=100&imageUrl=https://example.invalid/a.png", 403},
        {"width=100&imageUrl=" + own + "../../secret.png", 403},
        {"width=100&imageUrl=" + own + "products/none.png", 404},
        {"width=100&imageUrl=" + own + "broken.png", 500},
        {"width=0&imageUrl=" + own + "products/1001.png", 400},
        {"width=99999&imageUrl=" + own + "products/1001.png", 400},
        {"imageUrl=" + own + "products/1001.png", 400},
    };
    for (const auto& [query, status] : cases) EXPECT_EQ(Fetch(services, "/resize?" + query).status, status) << query;
}

TEST_F(ContentServicesTest, ScriptsMakeAChosenPathFailStallOrCut) {
    EXPECT_EQ(Fetch(services, "/probe").status, 200);
    // Each script serves one request, in the order queued: the first fetch gets 503, the second a
    // body cut short, the third the whole file. The probe does not match the pattern, so it uses
    // up neither.
    services.Fail("/assets/pictures/*", 503, 1);
    services.CutBody("/assets/pictures/*", 1);
    EXPECT_EQ(Fetch(services, "/assets/pictures/products/1001.png").status, 503);
    EXPECT_FALSE(Fetch(services, "/assets/pictures/products/1001.png").complete);
    EXPECT_EQ(Fetch(services, "/assets/pictures/products/1001.png").body,
              ReadFile(site / "pictures/products/1001.png"));
    EXPECT_EQ(Fetch(services, "/probe").status, 200);
}

}  // namespace
}  // namespace KIVO::Testing
