/*
 * Runs the downloader against the demo services and checks its results by three kinds of evidence:
 * the progress it reports, the requests the services counted and the files left in the archive
 * cache. Most tests make a downloader, script a fault or an altered descriptor, step the engine
 * until the routine ends and then compare counts. An archive can come from memory, from the disk
 * cache or from the services, so tests that need real requests have to empty the first two.
 */
#include <gmock/gmock.h>

#include "base/files.h"
#include "base/json.h"
#include "catalog_data/assets/ab_asset_system.h"
#include "catalog_data/assets/catalogue_app_config.h"
#include "catalog_data/demo_site.h"
#include "engine/assets/asset_archive.h"
#include "engine/assets/asset_archives.h"
#include "engine/routine.h"
#include "engine/templates.h"

namespace KIVO::Testing {
namespace {

using Catalog::ABDownloader;

struct DownloaderTest : DemoSiteTest {
    /// Runs one animation download to its end and gives the progress that it reported.
    std::vector<float> Download(ABDownloader& downloader, const std::string& id) {
        std::vector<float> progress;
        const RoutineHandle routine =
            downloader.StartRoutine(downloader.DownloadAnimation(id, [&](const std::string& animId, float fraction) {
                EXPECT_EQ(animId, id);
                progress.push_back(fraction);
            }));
        // The progress callback writes into a local vector, so the routine has to be over before
        // this method returns.
        EXPECT_TRUE(StepUntil([&] { return !routine.IsRunning(); }));
        return progress;
    }

    Json Descriptor(const std::string& id) const {
        // `substr(8)` drops "/assets/" and leaves "assetbundles/animations/version1/android/", to
        // which "a1001.json" is added for id 1001. The leading slash has to go: joining an
        // absolute path to the site folder would replace the folder.
        return Json::Parse(ReadFile(DemoSite() / (DEMO_ANIMATIONS.substr(8) + "a" + id + ".json")));
    }
};

TEST_F(DownloaderTest, TheAppConfigurationArrivesOrTheDefaultsStandInWhateverTheServerDoes) {
    ABDownloader& downloader = MakeDownloader();
    const auto fetch = [&] {
        int calls = 0;
        std::shared_ptr<Catalog::CatalogueAppConfig> received;
        downloader.DownloadAppConfig([&](std::shared_ptr<Catalog::CatalogueAppConfig> config) {
            ++calls;
            received = std::move(config);
        });
        EXPECT_TRUE(StepUntil([&] { return calls > 0; }));
        // Three more frames give a wrongly repeated callback time to arrive before the calls are
        // counted.
        Step(3);
        EXPECT_EQ(calls, 1);
        return received;
    };
    const auto config = fetch();
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->GetCatalogYear(), "2027");
    EXPECT_EQ(config->GetAnimationsVersion(), 1);
    EXPECT_EQ(config->GetAvailableAnimations().size(), 12u);
    EXPECT_EQ(Catalog::CatalogueAppConfigManager::GetCatalogsVersion(), 1);

    const std::string path = "/assets/app_config_v7.json";
    std::vector<TransferFault> faults = TransferFaults();
    // A well-formed answer whose values don't fit: a number for the year, text for a version, a
    // version far beyond the range of an integer and an object where a list belongs. It has to end
    // in the same defaults as a failed transfer.
    faults.push_back({"wrong kinds", [&](const std::string& at) {
                          services.Answer(at, Services::Response::Json(R"({"catalogYear": 2031, "catalogsVersion": "9",
                                  "animationsVersion": 1e40, "availableAnimations": {"id": "1"}})"),
                                          1);
                      }});
    for (const auto& [fault, script] : faults) {
        script(path);
        const auto fallback = fetch();
        ASSERT_NE(fallback, nullptr) << fault;
        EXPECT_EQ(fallback->GetCatalogYear(), "2020") << fault;
        EXPECT_EQ(fallback->GetCatalogsVersion(), 13) << fault;
        EXPECT_EQ(fallback->GetAnimationsVersion(), 15) << fault;
        EXPECT_TRUE(fallback->GetAvailableAnimations().empty()) << fault;
        // The manager held version 1 after the good fetch, so 15 shows that the defaults replace
        // the installed configuration too, not just the one passed to the callback.
        EXPECT_EQ(Catalog::CatalogueAppConfigManager::GetAnimationsVersion(), 15) << fault;
        // The stall fault has shortened the time-out, which must be long again before the next
        // fault is tried.
        ClearScripts();
    }
    log.Clear();
}

TEST_F(DownloaderTest, MeshArchivesGoFiveAtATimeAndASecondStartTakesThemAllFromDisk) {
    ABDownloader& downloader = MakeDownloader();
    const size_t meshes = Descriptor("1001")["meshesUsed"].Items().size();
    // With at least twelve meshes, a limit of five leaves some waiting, so the limit is really put
    // to the test.
    ASSERT_GE(meshes, 12u);

    // With every archive held up, the animation, common and five mesh archives are asked for, and no more.
    const RoutineHandle descriptor = downloader.StartRoutine(downloader.DownloadAnimationDescriptor("1001"));
    ASSERT_TRUE(StepUntil([&] { return !descriptor.IsRunning(); }));
    services.Stall(DEMO_ANIMATIONS + "*");
    std::vector<float> progress;
    const RoutineHandle routine = downloader.StartRoutine(downloader.DownloadAnimation(
        "1001", [&](const std::string&, float fraction) { progress.push_back(fraction); }));
    ASSERT_TRUE(StepUntil([&] { return ArchiveRequests() == 7; }));
    // Half a second more shows that no eighth request follows. The counter stands at 5 and not 7
    // because it covers the meshes, not the animation and common archives.
    StepFor(0.5f);
    EXPECT_EQ(ArchiveRequests(), 7);
    EXPECT_EQ(downloader.currentConcurrentDownloads, 5);
    services.Release();
    int most = 0;
    ASSERT_TRUE(StepUntil([&] {
        most = std::max(most, downloader.currentConcurrentDownloads);
        return !routine.IsRunning();
    }));
    EXPECT_LE(most, 5);
    // One request and one progress report for each archive: 12 meshes, for example, would give 14
    // of both.
    EXPECT_EQ(ArchiveRequests(), int(meshes) + 2);
    ASSERT_EQ(progress.size(), meshes + 2);
    EXPECT_FLOAT_EQ(progress.back(), 1);
    EXPECT_EQ(downloader.assetsDownloadsFailed, 0);
    ASSERT_NE(downloader.assetSystem->GetLoadedAnimationPrefab("1001"), nullptr);

    // A second start finds every archive in the disk cache; only the descriptor is asked for.
    Restart();
    // The services outlive the engine's restart and still hold the first run's requests, which
    // would spoil the counts below.
    services.ClearRequests();
    ABDownloader& again = MakeDownloader();
    EXPECT_EQ(Download(again, "1001").back(), 1);
    EXPECT_EQ(ArchiveRequests(), 0);
    EXPECT_EQ(services.Count(DEMO_ANIMATIONS + "*"), 1);  // the descriptor
    SceneObject* instance = again.assetSystem->GetInstancedAnimation("1001");
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->Name(), "1001");
    EXPECT_FALSE(instance->ActiveSelf());
    // Asking twice gives the same object, not a second copy.
    EXPECT_EQ(again.assetSystem->GetInstancedAnimation("1001"), instance);
}

TEST_F(DownloaderTest, AFailedArchiveIsRetriedOnceWithAFreshDescriptor) {
    ABDownloader& downloader = MakeDownloader();
    const std::string common = DEMO_ANIMATIONS + "common";
    services.Fail(common, 500, 1);
    const auto progress = Download(downloader, "1009");
    // The two added to the meshes are the animation archive and the common one.
    const size_t archives = Descriptor("1009")["meshesUsed"].Items().size() + 2;
    EXPECT_EQ(services.Count(DEMO_ANIMATIONS + "a1009.json"), 2);
    EXPECT_EQ(services.Count(common), 2);
    // The first round asks for each archive once, and the retry asks again only for the common
    // one, as the others are already in memory.
    EXPECT_EQ(ArchiveRequests(), int(archives) + 1);
    // The retry counts again from the first archive, which it finds in memory.
    ASSERT_EQ(progress.size(), 2 * archives);
    // A failed archive reports progress too, so each round gives a full set of reports. With 10
    // archives there would be 20, and `progress[10]` would be 0.1, the first step of the second
    // round.
    EXPECT_FLOAT_EQ(progress[archives], 1.0f / float(archives));
    EXPECT_EQ(downloader.assetsDownloadsFailed, 0);

    // A second failure ends the download with what arrived, and no third try.
    services.ClearRequests();
    // Without a count the fault stays, so it meets the retry as well.
    services.Fail(DEMO_ANIMATIONS + "common", 500);
    // Both memory and disk are emptied, or the common archive from the first download would be
    // used and no request would meet the fault.
    downloader.assetSystem->ClearAllCaches();
    Archives().CurrentCache().Clear();
    Download(downloader, "1009");
    EXPECT_EQ(services.Count(common), 2);
    // The common archive failed in both rounds but counts once, since the count starts again with
    // the retry.
    EXPECT_EQ(downloader.assetsDownloadsFailed, 1);
    log.Clear();
}

TEST_F(DownloaderTest, TheAssetSystemsStartKeepsArchivesInTheAppsOwnFolderOnly) {
    const AssetArchiveCache& fallback = Archives().DefaultCache();
    // The current cache is pointed at the default folder and an entry is put there, so that `Init`
    // has something to clear and a folder to move away from.
    Archives().SetCurrentCache(fallback.Folder());
    ASSERT_TRUE(fallback.Store("a1009", "7", "left by an earlier run"));
    auto& assets = SceneObject::Create("Assets").AddComponent<Catalog::ABAssetSystem>();
    int calls = 0;
    assets.Init([&] { ++calls; });
    // No frame is stepped in between, so `Init` has to call back before it returns. A repeated
    // `Init` below calls back again.
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(assets.IsInitialized());
    EXPECT_EQ(fallback.SpaceOccupied(), 0u);
    EXPECT_EQ(Archives().CurrentCache().Folder(), dataFolder / "assetbundlescache");
    EXPECT_TRUE(std::filesystem::is_directory(dataFolder / "assetbundlescache"));
    assets.Init([&] { ++calls; });
    EXPECT_EQ(calls, 2);
}

TEST_F(DownloaderTest, AnIdWhoseDescriptorIsMissingIsNotAskedForAgain) {
    ABDownloader& downloader = MakeDownloader();
    Download(downloader, "4242");
    EXPECT_TRUE(downloader.IsAnimationNotAvailableOnServer("4242"));
    Download(downloader, "4242");
    // The one request is the first try for the descriptor. The second download ends without
    // asking, because the id is remembered as missing.
    EXPECT_EQ(services.Count("*"), 1);

    // Another failure is no verdict: the id is tried again.
    services.Fail(DEMO_ANIMATIONS + "a1002.json", 503, 1);
    Download(downloader, "1002");
    EXPECT_FALSE(downloader.IsAnimationNotAvailableOnServer("1002"));
    EXPECT_EQ(Download(downloader, "1002").back(), 1);
    log.Clear();
}

TEST_F(DownloaderTest, AnArchiveNameThatLeadsOutOfTheFolderCountsAsFailed) {
    ABDownloader& downloader = MakeDownloader();
    Json descriptor = Descriptor("1009");
    Json meshes = Json::Array();
    Json evil = descriptor["meshesUsed"].Items().at(0);
    evil.Set("abName", "../../../app_config_v7.json");
    meshes.Add(evil);
    descriptor.Set("meshesUsed", meshes);
    // The altered descriptor is served every time, so the retry's fresh copy lists the same mesh
    // again.
    services.Answer(DEMO_ANIMATIONS + "a1009.json", Services::Response::Json(descriptor.ToString()));
    Download(downloader, "1009");
    EXPECT_EQ(downloader.assetsDownloadsFailed, 1);
    EXPECT_EQ(services.Count("/assets/app_config_v7.json"), 0);
    EXPECT_EQ(ArchiveRequests(), 2);  // the animation and common archives, once: the retry finds them in memory
    log.Clear();
}

TEST_F(DownloaderTest, AnEarlierRunsArchivesSurviveAFailedDownloadOfANewVersion) {
    Download(MakeDownloader(), "1009");
    Restart();
    const auto cached = [&] {
        int files = 0;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder / "assetbundlescache"))
            files += entry.is_regular_file();
        return files;
    };
    // Taken after the restart, so it counts just what the first run left on disk.
    const int before = cached();
    Json descriptor = Descriptor("1009");
    Json meshes = Json::Array();
    // A different checksum makes each mesh a new version, so the cached archive no longer matches
    // the descriptor. `mesh` is a copy, which leaves the parsed list unchanged.
    for (Json mesh : descriptor["meshesUsed"].Items()) meshes.Add(mesh.Set("abCrc", 12345));
    descriptor.Set("meshesUsed", meshes);
    services.Answer(DEMO_ANIMATIONS + "a1009.json", Services::Response::Json(descriptor.ToString()));
    services.CutBody(DEMO_ANIMATIONS + "*");
    ABDownloader& downloader = MakeDownloader();
    Download(downloader, "1009");
    EXPECT_GT(downloader.assetsDownloadsFailed, 0);
    // The same number of files means that the failed download neither removed the old archives nor
    // left partial ones beside them.
    EXPECT_EQ(cached(), before);
    log.Clear();
}

}  // namespace
}  // namespace KIVO::Testing
