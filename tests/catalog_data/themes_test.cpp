/*
 * Takes the remote data service from a catalogue text to themes with pictures, products and
 * product records, against the local demo server. MakeService builds the components and wakes them
 * together; SetUpCatalogue then runs the asynchronous setup and records its progress. The tests
 * read results through the service's managers and count requests on the server to tell network
 * from disk and one batch from the next. Static settings and scripted replies have to be in place
 * before the call that uses them.
 */
#include <gmock/gmock.h>

#include "app_support/product_registration/product_registration_service.h"
#include "base/files.h"
#include "base/json.h"
#include "catalog_data/demo_site.h"
#include "catalog_data/rds/asset_cacher.h"
#include "catalog_data/rds/asset_downloader.h"
#include "catalog_data/rds/image_resizer.h"
#include "catalog_data/rds/ostrix_backend.h"
#include "catalog_data/rds/product_provider.h"
#include "catalog_data/rds/remote_data_service.h"
#include "core/network/network_manager.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"

namespace KIVO::Testing {
namespace {

using namespace Catalog::RDS;

const std::string CATALOGUE_JSON = "assetbundles/catalogs/2027/version1/android/2027_1hy_en-gb.json";

struct ThemesTest : DemoSiteTest {
    // Sets the screen and the resizer's address before the object exists, and keeps the object
    // inactive until the search backend has its key and address and the service its locale. With
    // this screen the first test expects a preferred theme width of 180.
    RemoteDataService& MakeService() {
        host.SetScreen(1080, 1920, 400);
        ImageResizer::SetServiceUrl(services.Url("/resize"));
        SceneObject& object = SceneObject::Create("RemoteDataService");
        object.SetActive(false);
        object.AddComponent<AssetDownloader>();
        auto& search = object.AddComponent<OstrixBackend>();
        search.apiKey = "demo";
        search.backendUrl = services.Url();
        auto& service = object.AddComponent<RemoteDataService>();
        // The demo's search records are of its two catalogue countries.
        service.themeImageLocale = "en-gb";
        object.SetActive(true);
        return service;
    }

    /// Sets the catalogue up and waits for its completion, which must come once.
    void SetUpCatalogue(RemoteDataService& service, const std::string& text) {
        int calls = 0;
        // A test may set up more than once, so the reports of an earlier run are dropped first.
        progress.clear();
        service.SetupProductsAndThemesFromCatalog(
            text, [&] { ++calls; },
            [&](int done, int total, std::shared_ptr<ThemeInfo>) { progress.emplace_back(done, total); });
        // A fatal assertion leaves this helper but not the test that called it, so the caller's
        // own checks still run after a timeout.
        ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
        // A few extra steps give a wrong second completion the chance to show.
        Step(3);
        EXPECT_EQ(calls, 1);
    }

    // The reports of the latest setup as pairs of done and total.
    std::vector<std::pair<int, int>> progress;
};

TEST_F(ThemesTest, ThemesAndTheirPicturesArriveAndASecondStartTakesThePicturesFromDisk) {
    RemoteDataService& service = MakeService();
    EXPECT_EQ(ImageResizer::ThemePreferredWidth(), 180);
    SetUpCatalogue(service, ReadFile(DemoSite() / CATALOGUE_JSON));
    const ThemeList& themes = service.GetThemeManager().Themes();
    ASSERT_GE(themes.size(), 4u);
    for (const auto& theme : themes) {
        EXPECT_FALSE(theme->trackingName.empty()) << theme->id;
        ASSERT_NE(theme->image, nullptr) << theme->id;
        EXPECT_EQ(theme->image->texture->Width(), 180) << theme->id;
        EXPECT_FALSE(theme->productIDs.empty()) << theme->id;
    }
    ASSERT_FALSE(progress.empty());
    // The last report has both numbers equal to the theme count: with four themes it is (4, 4).
    EXPECT_EQ(progress.back(), std::make_pair(int(themes.size()), int(themes.size())));
    // One resize request for each theme, no more.
    EXPECT_EQ(services.Count("/resize"), int(themes.size()));
    EXPECT_EQ(services.Requests(Catalog::RDS::OstrixBackend::themesQueryEndpoint).at(0).Header("x-api-key"), "demo");

    const ProductHeader* header = nullptr;
    // The header is answered inside the call, so there is no stepping before the check.
    service.GetProductHeader("1001", [&](const ProductHeader* h) { header = h; });
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->name, "Lighthouse on the Rocks");
    int calls = 0;
    std::shared_ptr<Sprite> grownUp;
    service.GetProductGrownUpImage(
        "1001",
        [&](const std::string& id, std::shared_ptr<Sprite> sprite) {
            EXPECT_EQ(id, "1001");
            ++calls;
            grownUp = std::move(sprite);
        },
        400);
    ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
    ASSERT_NE(grownUp, nullptr);
    EXPECT_EQ(grownUp->texture->Width(), 400);
    // The restart below reads the pictures back from disk, so the cacher has to finish writing
    // first; a file still on its way would be requested again.
    ASSERT_TRUE(StepUntil([&] { return !AssetCache::AssetCacher::Instance()->IsWriting(); }));

    Restart();
    // From here on the counts belong to the second start alone, and zero requests means the
    // pictures came from disk.
    services.ClearRequests();
    RemoteDataService& again = MakeService();
    SetUpCatalogue(again, ReadFile(DemoSite() / CATALOGUE_JSON));
    for (const auto& theme : again.GetThemeManager().Themes()) EXPECT_NE(theme->image, nullptr) << theme->id;
    EXPECT_EQ(services.Count("/resize"), 0);
    EXPECT_EQ(services.Count("/assets/*"), 0);
}

TEST_F(ThemesTest, FivePicturesAtATimeAndTwoRoutinesAtOnceBothComplete) {
    RemoteDataService& service = MakeService();
    ThemeManager& manager = service.GetThemeManager();
    // All twelve themes share one picture address, yet each needs its own image, so there is more
    // work than one batch can take.
    for (int i = 0; i < 12; ++i)
        manager.AddTheme("t" + std::to_string(i))->imageUrl = services.Url("/assets/pictures/themes/farm.png");
    // With width 0 the pictures are requested from their own address and not through the resizer,
    // which is why the counts below look at /assets/pictures.
    ImageResizer::SetThemePreferredWidth(0);
    // Held replies keep the first batch open, so the number of requests that arrive is the number
    // allowed at a time.
    services.Stall("/assets/pictures/*");
    int first = 0, second = 0;
    manager.GetThemeImages([&] { ++first; }, {});
    ASSERT_TRUE(StepUntil([&] { return services.Count("/assets/pictures/*") == 5; }));
    // Reaching five does not prove a limit; waiting on and still seeing five does.
    StepFor(0.3f);
    EXPECT_EQ(services.Count("/assets/pictures/*"), 5);
    // The second routine starts while the first is still held, so both want the same pictures.
    // Each must still complete exactly once.
    manager.GetThemeImages([&] { ++second; }, {});
    services.Release();
    ASSERT_TRUE(StepUntil([&] { return first > 0 && second > 0; }));
    Step(3);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    for (const auto& theme : manager.Themes()) EXPECT_NE(theme->image, nullptr);

    // All there: the completion comes at once, and no progress.
    int third = 0, reports = 0;
    manager.GetThemeImages([&] { ++third; }, [&](int, int, std::shared_ptr<ThemeInfo>) { ++reports; });
    EXPECT_EQ(third, 1);
    EXPECT_EQ(reports, 0);
}

TEST_F(ThemesTest, ACatalogueThatIsNoCatalogueCompletesWithNothing) {
    RemoteDataService& service = MakeService();
    // An empty text, a web page, an array and an object without usable content. One service takes
    // them in turn, so each failure must also leave it able to run the next setup.
    for (const char* text : {"", "<html>Sign in</html>", "[1, 2]", R"({"serializedData": {"sku": 1}})"}) {
        SetUpCatalogue(service, text);
        EXPECT_EQ(service.GetThemeManager().GetThemeCount(), 0) << text;
        EXPECT_EQ(service.GetProductManager().Count(), 0u) << text;
    }
    log.Clear();
}

TEST_F(ThemesTest, ValuesAreEscapedInQueriesAndAddresses) {
    const ThemeList themes = {std::make_shared<ThemeInfo>("a\",\"b"), std::make_shared<ThemeInfo>("2")};
    // Each id is the theme id, an underscore and the locale. The first theme id, pasted in raw,
    // would close its string and open another, making three entries; two entries show it stayed
    // one value.
    const Json query = Json::Parse(OstrixBackend::ThemesRequestBody(themes, "en-us"));
    EXPECT_EQ(query["size"].AsString(), "150");
    const auto ids = query["query"]["bool"]["filter"]["terms"]["_id"].Items();
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0].AsString(), "a\",\"b_en-us");
    EXPECT_EQ(ids[1].AsString(), "2_en-us");
    const Json product = Json::Parse(OstrixBackend::ProductRequestBody("1\"}"));
    EXPECT_EQ(product["query"]["bool"]["filter"].Items().at(0)["term"]["product_number"].AsString(), "1\"}");

    // The picture's own query cannot become the resizer's.
    const std::string url = ImageResizer::ImageResizeUrl("https://cdn.example/a.png?width=9999&x=1", 180);
    // The picture's question mark, ampersand and equals signs are encoded, so its width=9999 stays
    // inside imageUrl and 180 is the one width the resizer sees.
    EXPECT_THAT(url, testing::EndsWith("?width=180&imageUrl=https%3A%2F%2Fcdn.example%2Fa.png%3Fwidth%3D9999%26x%3D1"));

    const std::string hits = R"({"hits": {"hits": [
        {"_id": "9", "_source": {"product_number": "9", "additionalData": {"primary_image_grownups": {"url": "g9"}}}},
        {"_id": "1", "_source": {"product_number": "1", "additionalData": {"primary_image_grownups": null},
                                 "primary_image": {"url": "p1"}}},
        {"_id": "1", "_source": {"product_number": "1", "additionalData": {"primary_image_grownups": {"url": "g1"}}}}]}})";
    // Record 9 has the wrong number, and the first record 1 has a null grown-up image, so the
    // search goes on to g1. The primary image p1 is not taken as a substitute.
    EXPECT_EQ(OstrixBackend::ParseProductsBackendResponse(hits, "1"), "g1");
    EXPECT_EQ(OstrixBackend::ParseProductsBackendResponse(hits, "2"), "");
    EXPECT_EQ(OstrixBackend::ParseProductsBackendResponse("<html>", "1"), "");
}

}  // namespace
}  // namespace KIVO::Testing

namespace KIVO::Testing {
namespace {

TEST_F(ThemesTest, AProductRecordComesFromTheRegistrationServiceOrNullWithoutOne) {
    RemoteDataService& service = MakeService();
    ProductProvider& provider = service.GetProductProvider();
    Core::ProductRegistration::ProductRegistrationHosts::Set(services.Url("/registration"), "");
    Core::Network::NetworkManager network{false, ""};
    provider.productRegistrationService =
        std::make_shared<Core::ProductRegistration::ProductRegistrationService>(network, nullptr);
    // Looks one product up and returns its record or null. It also checks that the callback comes
    // once and carries the text that was asked for, even when that text is a code.
    const auto lookUp = [&](const std::string& number, bool isNumber) {
        int calls = 0;
        std::shared_ptr<Core::ProductRegistration::ProductInfoModel> info;
        provider.GetProductInfoModelAsync(
            number,
            [&](const std::string& id, auto model) {
                EXPECT_EQ(id, number);
                ++calls;
                info = std::move(model);
            },
            isNumber);
        EXPECT_TRUE(StepUntil([&] { return calls > 0; }));
        Step(2);
        EXPECT_EQ(calls, 1);
        return info;
    };
    ASSERT_NE(lookUp("1001", true), nullptr);
    EXPECT_EQ(lookUp("1001", true)->Title, "Lighthouse on the Rocks");
    // With isNumber false the text is a product code, and the record found for it carries the
    // plain number.
    EXPECT_EQ(lookUp("KIVO-1002", false)->ProductNumber, "1002");
    EXPECT_EQ(lookUp("9999", true), nullptr);
    // The count is taken first because the lookups above have already sent requests; an empty
    // number must be answered with null and an error in the log, without a request.
    const int before = services.Count("/registration/*");
    EXPECT_EQ(lookUp("", true), nullptr);
    EXPECT_EQ(services.Count("/registration/*"), before);
    EXPECT_EQ(log.Count("Product number/code cannot be empty"), 1);
    log.Clear();
}

}  // namespace
}  // namespace KIVO::Testing

namespace KIVO::Testing {
namespace {

TEST_F(ThemesTest, ThemeProductsAndALanguageChange) {
    RemoteDataService& service = MakeService();
    int initialised = 0;
    // The service is awake but no step has run yet, so a subscription made here is still in time
    // for the single notification.
    service.onInitialized.Subscribe(Owner::Forever(), [&] { ++initialised; });
    Step();
    EXPECT_TRUE(service.IsInitialized());
    EXPECT_EQ(initialised, 1);
    SetUpCatalogue(service, ReadFile(DemoSite() / CATALOGUE_JSON));
    std::optional<std::vector<std::string>> numbers;
    // The list is a pointer that is null for an unknown theme, so it is copied into an optional
    // inside the callback.
    service.GetThemeProductNumbers("harbour", [&](const std::string&, const std::vector<std::string>* list) {
        numbers = list ? std::optional(*list) : std::nullopt;
    });
    ASSERT_TRUE(numbers.has_value());
    EXPECT_THAT(*numbers, testing::Contains("1001"));
    // Null is the right answer here, so a separate flag proves that the callback ran at all.
    bool answered = false;
    service.GetThemeProductNumbers("nowhere", [&](const std::string&, const std::vector<std::string>* list) {
        answered = true;
        EXPECT_EQ(list, nullptr);
    });
    EXPECT_TRUE(answered);

    service.OnLanguageChanged("de", "DE");
    EXPECT_EQ(service.GetThemeManager().GetThemeCount(), 0);
    const ProductHeader* header = nullptr;
    service.GetProductHeader("1001", [&](const ProductHeader* h) { header = h; });
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->name, "Lighthouse on the Rocks");  // products keep number and name
    bool done = false;
    // A missing file still completes, and at once: no step runs before the check.
    service.ProcessCatalogResourceFile("catalog/no_such_catalogue", [&] { done = true; });
    EXPECT_TRUE(done);
}

}  // namespace
}  // namespace KIVO::Testing
