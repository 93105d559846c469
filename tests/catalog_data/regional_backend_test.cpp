/*
 * Runs the regional backend against scripted replies under /regional, first alone and then behind
 * the remote data service and its theme manager. Requests are asynchronous: a test starts one,
 * steps the engine with StepUntil until the callback has written a local or the events list, and
 * asserts after that. Faults are scripted on the local server for a single reply, so each script
 * has to stand before the request it is meant to hit.
 */
#include "catalog_data/rds/regional_backend.h"

#include <gmock/gmock.h>

#include "app_support/connection_monitor.h"
#include "catalog_data/demo_site.h"
#include "catalog_data/rds/asset_downloader.h"
#include "catalog_data/rds/image_resizer.h"
#include "catalog_data/rds/remote_data_service.h"
#include "catalog_data/rds/theme_manager.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"

namespace KIVO::Testing {
namespace {

using Catalog::RDS::ProductRegistration::GetProductsResponse;
using Catalog::RDS::ProductRegistration::GetThemesResponse;
using Catalog::RDS::ProductRegistration::ProductRegistrationService;

struct RegionalBackendTest : DemoSiteTest {
    // Builds a backend by itself on an object that is active from the start. The version is set to
    // v9 on purpose: the first test expects v1 once this method has returned, and its product
    // requests go to /regional/api/v1.
    ProductRegistrationService& MakeBackend() {
        auto& backend = SceneObject::Create("RemoteDataService").AddComponent<ProductRegistrationService>();
        backend.apiVersion = "v9";
        backend.SetServiceUrl(services.Url("/regional"));
        // Problems go into the same list as the replies a test records, so one comparison covers
        // both what happened and in which order.
        backend.onConnectionProblem.Subscribe(Owner::Forever(), [this] { events.push_back("problem"); });
        return backend;
    }

    /// The remote data service with its downloader, on the regional backend, woken together.
    Catalog::RDS::RemoteDataService& MakeDataService() {
        SceneObject& object = SceneObject::Create("RemoteDataService");
        // Deactivated before the first component is added, so that by the time SetActive(true)
        // wakes them the backend has its address and the service has its backend.
        object.SetActive(false);
        object.AddComponent<Catalog::RDS::AssetDownloader>();
        auto& backend = object.AddComponent<ProductRegistrationService>();
        backend.SetServiceUrl(services.Url("/regional"));
        auto& service = object.AddComponent<Catalog::RDS::RemoteDataService>();
        service.productRegistrationService = backend;
        object.SetActive(true);
        return service;
    }

    std::vector<std::string> events;
};

TEST_F(RegionalBackendTest, ThemesProductsAndConfigurationArriveInTheCulture) {
    ProductRegistrationService& backend = MakeBackend();
    EXPECT_EQ(backend.apiVersion, "v1");
    // The language has to be set before the first request. It shows up twice below: as the
    // Language of the themes and as the culture parameter of the product request.
    backend.SetLanguage("de-de");
    std::shared_ptr<GetThemesResponse> themes;
    int calls = 0;
    // Calls are counted apart from the reply, so a null reply ends the wait and fails at the null
    // check instead of looking like no reply at all.
    backend.GetThemesInfo([&](std::shared_ptr<GetThemesResponse> reply) {
        ++calls;
        themes = std::move(reply);
    });
    ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
    ASSERT_NE(themes, nullptr);
    ASSERT_EQ(themes->themes.size(), 4u);
    EXPECT_EQ(themes->themes[0].Language, "de-de");
    EXPECT_FALSE(themes->themes[0].Thumbnail.Url.empty());

    std::shared_ptr<GetProductsResponse> products;
    backend.GetProductList("harbour", [&](std::shared_ptr<GetProductsResponse> reply) { products = std::move(reply); });
    ASSERT_TRUE(StepUntil([&] { return products != nullptr; }));
    EXPECT_FALSE(products->products.empty());
    EXPECT_EQ(products->products[0].ThemeId, "harbour");

    std::optional<Json> configuration;
    backend.GetAppConfiguration([&](std::optional<Json> reply) { configuration = std::move(reply); });
    ASSERT_TRUE(StepUntil([&] { return configuration.has_value(); }));
    SceneObject& object = SceneObject::Create("Themes");
    auto& manager = object.AddComponent<Catalog::RDS::ThemeManager>();
    // The manager is new and empty, so the theme is added first; the configuration is then
    // expected to give that existing entry its background address.
    manager.AddTheme("harbour");
    manager.SetThemeBackgroundUrls(configuration->ToString());
    EXPECT_FALSE(manager.GetTheme("harbour")->backgroundUrl.empty());

    // A theme id is one query value, whatever it holds.
    backend.GetProductList("a&culture=x", [](std::shared_ptr<GetProductsResponse>) {});
    // The harbour request was the first, so the second one is this. Pasted in raw, the id would
    // have split into themeId=a and culture=x; the two checks show that both parameters arrive
    // whole.
    ASSERT_TRUE(StepUntil([&] { return services.Count("/regional/api/v1/content/products") == 2; }));
    EXPECT_EQ(services.Requests("/regional/api/v1/content/products").back().Parameter("themeId"), "a&culture=x");
    EXPECT_EQ(services.Requests("/regional/api/v1/content/products").back().Parameter("culture"), "de-de");
}

TEST_F(RegionalBackendTest, TheThemeManagerTakesTheRegionalThemesWithTheirPictures) {
    Catalog::RDS::RemoteDataService& service = MakeDataService();
    ProductRegistrationService& backend = *service.productRegistrationService.Get();
    Catalog::RDS::ThemeManager& manager = service.GetThemeManager();
    // The width is a static setting, not one of this service, so it is fixed before the fetch
    // starts.
    Catalog::RDS::ImageResizer::SetThemePreferredWidth(0);

    int calls = 0;
    service.GetThemes([&](const Catalog::RDS::ThemeList&) { ++calls; });  // through the service's own backend
    // The fetch is under way as soon as GetThemes returns, and the flag stays false until the list
    // is complete.
    EXPECT_FALSE(manager.CanFetchThemes());
    ASSERT_TRUE(StepUntil([&] { return calls > 0; }));
    EXPECT_TRUE(manager.CanFetchThemes());
    ASSERT_EQ(manager.GetThemeCount(), 4);
    // Comparing each neighbouring pair proves the list is sorted by name; equal names are allowed.
    for (size_t i = 1; i < manager.Themes().size(); ++i)
        EXPECT_LE(manager.Themes()[i - 1]->name, manager.Themes()[i]->name);
    for (const auto& theme : manager.Themes()) {
        EXPECT_NE(theme->image, nullptr) << theme->id;
        EXPECT_NE(theme->logo, nullptr) << theme->id;
        ASSERT_NE(theme->background, nullptr) << theme->id;
        EXPECT_EQ(theme->background->pixelsPerUnit, 50);
    }

    // Outside a fetch a clear empties the list at once; during one, the chain's next step drops the themes and the
    // callback with them.
    manager.Clear();
    EXPECT_EQ(manager.GetThemeCount(), 0);
    calls = 0;
    manager.GetThemes(&backend, [&](const Catalog::RDS::ThemeList&) { ++calls; });
    manager.Clear();
    // The dropped callback can't signal the end, so the test waits for the manager to accept
    // fetches again, then steps three more times to catch a late call.
    ASSERT_TRUE(StepUntil([&] { return manager.CanFetchThemes(); }));
    Step(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(manager.GetThemeCount(), 0);

    log.Clear();
}

TEST_F(RegionalBackendTest, AFailedRequestReportsAConnectionErrorOnlyWhenTheProbePageDoesNotAnswer) {
    // The probe page is the app's setting, read by the service when it wakes.
    services.Get("/probe", [](const Services::Request&) { return Services::Response::Html("Online"); });
    App::ConnectionMonitor::SetCheckUrl(services.Url("/probe"));
    Catalog::RDS::RemoteDataService& service = MakeDataService();
    ProductRegistrationService& backend = *service.productRegistrationService.Get();
    int connectionErrors = 0;
    service.onNetworkConnectionError.Subscribe(Owner::Forever(), [&] { ++connectionErrors; });

    // The regional request fails with 500 in both cases. The probe page alone decides whether the
    // failure counts as a connection error.
    const struct {
        const char* probe;
        bool error;
    } cases[] = {{"answers", false}, {"fails", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.probe);
        connectionErrors = 0;
        // The server's count runs on across the cases, so the wait below looks for an increase
        // over this value.
        const int probes = services.Count("/probe");
        if (c.error) services.Fail("/probe", 503, 1);
        services.Fail("/regional/*", 500, 1);
        backend.GetThemesInfo({});
        ASSERT_TRUE(StepUntil([&] { return services.Count("/probe") > probes; })) << "the probe page is asked";
        if (c.error) {
            EXPECT_TRUE(StepUntil([&] { return connectionErrors > 0; }));
        } else {
            // There is no event to wait for when no error is due, so time runs on a little before
            // the zero is checked.
            StepFor(1);
        }
        EXPECT_EQ(connectionErrors, c.error ? 1 : 0);
    }
    log.Clear();
}

TEST_F(RegionalBackendTest, AFailureReportsAProblemFirstAndThenNull) {
    ProductRegistrationService& backend = MakeBackend();
    // A failed or stalled request is a problem; a reply that arrives but holds something other
    // than a list of themes is not, and gives null alone. The scripts are functions so that each
    // is put in place right before its own request.
    const struct {
        const char* fault;
        std::function<void()> script;
        bool problem;
    } faults[] = {
        {"500", [&] { services.Fail("/regional/*", 500, 1); }, true},
        {"stall", [&] { StallOnce("/regional/*"); }, true},
        {"html", [&] { services.Answer("/regional/*", Services::Response::Html("<p>Sign in"), 1); }, false},
        {"object", [&] { services.Answer("/regional/*", Services::Response::Json(R"({"themes": []})"), 1); }, false},
    };
    for (const auto& [fault, script, problem] : faults) {
        events.clear();
        script();
        backend.GetThemesInfo(
            [&](std::shared_ptr<GetThemesResponse> reply) { events.push_back(reply ? "themes" : "null"); });
        // A problem by itself is not the end, since the reply must still follow: with just
        // "problem" in the list the stepping goes on until "null" or "themes" comes after it.
        ASSERT_TRUE(StepUntil([&] { return !events.empty() && events.back() != "problem"; })) << fault;
        Step(3);
        const std::vector<std::string> expected =
            problem ? std::vector<std::string>{"problem", "null"} : std::vector<std::string>{"null"};
        EXPECT_EQ(events, expected) << fault;
        // Removes what is left of this fault, such as the stall, before the next case scripts its
        // own.
        ClearScripts();
    }
    log.Clear();
}

}  // namespace
}  // namespace KIVO::Testing
