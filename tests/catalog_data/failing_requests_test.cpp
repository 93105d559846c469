#include <gmock/gmock.h>

#include "catalog_data/assets/ab_animation_loader.h"
#include "catalog_data/assets/ab_asset_system.h"
#include "catalog_data/assets/catalogue_app_config.h"
#include "catalog_data/catalog/catalog_manager.h"
#include "catalog_data/demo_site.h"
#include "engine/assets/asset_archives.h"
#include "engine/scene/scene_object.h"
#include "engine/web/web_client.h"

namespace KIVO::Testing {
namespace {

using namespace Catalog;

/// Every request of a start-up (app configuration, catalogue, one animation) fails in turn, each in another way.
/// Every callback still comes once, nothing is left in flight, and the next attempt gets everything.
struct FailingRequestsTest : DemoSiteTest {
    struct Outcome {
        int configCalls = 0, catalogueCalls = 0;
        bool configFromServer = false;
        bool catalogueLoaded = false;
        bool modelLoaded = false;
    };

    /// The whole chain, each step after the one before, as the app runs it.
    Outcome RunChain() {
        Outcome outcome;
        SceneObject& object = SceneObject::Create("Chain");
        auto& downloader = object.AddComponent<ABDownloader>();
        downloader.assetSystem = &object.AddComponent<ABAssetSystem>();
        auto& manager = object.AddComponent<CatalogManager>();
        manager.abDownloader = &downloader;
        auto& loader = object.AddComponent<ABAnimationLoader>();
        loader.abDownloader = &downloader;
        loader.assetSystem = downloader.assetSystem;

        downloader.DownloadAppConfig([&](std::shared_ptr<CatalogueAppConfig> config) {
            ++outcome.configCalls;
            outcome.configFromServer = config->GetCatalogYear() == "2027";
        });
        EXPECT_TRUE(StepUntil([&] { return outcome.configCalls > 0; }));
        manager.Init("2027_1hy_en-gb", CatalogueAppConfigManager::GetCatalogYear(), {},
                     [&](const std::string&) { ++outcome.catalogueCalls; });
        EXPECT_TRUE(StepUntil([&] { return outcome.catalogueCalls > 0; }));
        outcome.catalogueLoaded = manager.GetState() == CatalogManager::State::Initialized;
        const RoutineHandle load = loader.StartRoutine(loader.LoadCo("1009", false));
        EXPECT_TRUE(StepUntil([&] { return !load.IsRunning(); }));
        outcome.modelLoaded = loader.GetLoadedAnimation().prefab != nullptr;
        Step(3);
        EXPECT_EQ(outcome.configCalls, 1);
        EXPECT_EQ(outcome.catalogueCalls, 1);
        EXPECT_EQ(WebClient::Current().InFlight(), 0);
        Destroy(object);
        Step();
        return outcome;
    }
};

TEST_F(FailingRequestsTest, EachRequestFailsInTurnAndTheNextAttemptRecovers) {
    const Outcome clean = RunChain();
    ASSERT_TRUE(clean.configFromServer && clean.catalogueLoaded && clean.modelLoaded);
    std::vector<std::string> paths;
    for (const auto& request : services.Requests())
        if (std::ranges::find(paths, request.path) == paths.end()) paths.push_back(request.path);
    ASSERT_GE(paths.size(), 10u);

    const auto faults = TransferFaults();
    for (size_t i = 0; i < paths.size(); ++i) {
        const auto& [fault, script] = faults[i % faults.size()];
        SCOPED_TRACE(paths[i] + " " + fault);
        // Nothing from the earlier rounds: every request of the chain is made again.
        Restart();
        Archives().CurrentCache().Clear();
        services.ClearRequests();
        script(paths[i]);
        RunChain();
        EXPECT_GE(services.Count(paths[i]), 1);  // the fault was met
        ClearScripts();
        const Outcome recovered = RunChain();
        EXPECT_TRUE(recovered.configFromServer);
        EXPECT_TRUE(recovered.catalogueLoaded);
        EXPECT_TRUE(recovered.modelLoaded);
    }
    log.Clear();
}

}  // namespace
}  // namespace KIVO::Testing
