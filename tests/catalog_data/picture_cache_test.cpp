/*
 * Runs the picture downloader and its disk cache against the demo site's local services. A request
 * is a routine that looks in the cache, fetches over the web if needed and hands a sprite, or
 * null, to its callback. Writing to disk may go on after that callback, so tests wait for the
 * writer before they count files or look up entries. Server request counts show whether a picture
 * came from the network or from disk.
 */
#include <gmock/gmock.h>

#include "base/files.h"
#include "catalog_data/demo_site.h"
#include "catalog_data/rds/asset_cacher.h"
#include "catalog_data/rds/asset_downloader.h"
#include "core/io/device_prefs_adapter.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"

namespace KIVO::Testing {
namespace {

using Catalog::RDS::AssetDownloader;
using Catalog::RDS::AssetCache::AssetCacher;

struct PictureCacheTest : DemoSiteTest {
    PictureCacheTest() {
        // Paths are kept relative to the pictures folder because they are appended to the
        // service's address as they are.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(DemoSite() / "pictures"))
            if (entry.path().extension() == ".png")
                pictures.push_back(std::filesystem::relative(entry.path(), DemoSite() / "pictures").string());
        // Directory iteration has no fixed order; sorting makes index 0 mean the same picture in
        // each run.
        std::ranges::sort(pictures);
    }

    AssetDownloader& MakePictureDownloader() {
        SceneObject& object = SceneObject::Create("RemoteDataService");
        return object.AddComponent<AssetDownloader>();
    }

    // The checked access throws for an index past the list instead of building a wrong address.
    std::string PictureUrl(size_t index) const { return services.Url("/assets/pictures/" + pictures.at(index)); }

    /// Runs one picture request to its end; fails the test unless `result` came exactly once.
    std::shared_ptr<Sprite> Get(AssetDownloader& downloader, const std::string& url) {
        // The callback writes to these locals by reference, so the routine has to end before this
        // method returns.
        int calls = 0;
        std::shared_ptr<Sprite> sprite;
        const RoutineHandle routine =
            downloader.StartRoutine(downloader.GetTextureFromCacheOrUrl(url, [&](std::shared_ptr<Sprite> result) {
                ++calls;
                sprite = std::move(result);
            }));
        // Waiting for the routine rather than for the first callback lets a second callback be
        // counted too.
        EXPECT_TRUE(StepUntil([&] { return !routine.IsRunning(); }));
        EXPECT_EQ(calls, 1) << url;
        return sprite;
    }

    void WaitForWrites(AssetDownloader& downloader) {
        // The routine's end does not mean the file is on disk, so counting files without this wait
        // could give too few.
        EXPECT_TRUE(StepUntil([&] { return !downloader.assetCacher->IsWriting(); }));
    }

    int CachedFiles() const {
        int files = 0;
        // Only regular files directly in the folder count, each adding 1. The iterator throws if
        // the folder does not exist.
        for (const auto& entry : std::filesystem::directory_iterator(dataFolder / "cache"))
            files += entry.is_regular_file();
        return files;
    }

    std::vector<std::string> pictures;
};

TEST_F(PictureCacheTest, APictureIsFetchedOnceAndASecondStartLoadsItFromDisk) {
    // The test needs one picture to cache and another that stays uncached.
    ASSERT_GE(pictures.size(), 2u);
    AssetDownloader& downloader = MakePictureDownloader();
    const auto first = Get(downloader, PictureUrl(0));
    ASSERT_NE(first, nullptr);
    EXPECT_GT(first->texture->Width(), 0);
    EXPECT_EQ(first->pivot, Vec2(0.5f));
    WaitForWrites(downloader);
    EXPECT_EQ(CachedFiles(), 1);
    EXPECT_TRUE(downloader.assetCacher->IsInCache(PictureUrl(0)));

    // The restart drops the running downloader and the stopped server rules out a fetch, so the
    // next picture can only come from what was written to disk. The sprite in `first` stays usable
    // because the test shares its ownership.
    Restart();
    services.Stop();
    AssetDownloader& again = MakePictureDownloader();
    const auto fromDisk = Get(again, PictureUrl(0));
    ASSERT_NE(fromDisk, nullptr);
    EXPECT_EQ(fromDisk->texture->Width(), first->texture->Width());
    EXPECT_EQ(Get(again, PictureUrl(1)), nullptr);  // not cached, and the server is off
    services.Start();
    // One request in all: the load from disk sent none, and the second picture was asked for while
    // the server was down.
    EXPECT_EQ(services.Count("/assets/pictures/*"), 1);
    log.Clear();
}

TEST_F(PictureCacheTest, EveryWidthThatTheResizerIsAskedForSharesOneKey) {
    AssetCacher& cache = *MakePictureDownloader().assetCacher;
    const struct {
        std::string url, key;
    } cases[] = {
        {"https://img.example/resize?width=180&imageUrl=https://cdn.example/p/a.png?v=2",
         "https://cdn.example/p/a.png"},
        {"https://img.example/resize?width=90&imageUrl=https://cdn.example/p/a.png?v=3", "https://cdn.example/p/a.png"},
        {"HTTPS://cdn.example/A.JPG", "HTTPS://cdn.example/A.JPG"},
        {"https://cdn.example/a/b", "https://cdn.example/a/b"},
        // A port admits no match, so the key is the whole address.
        {"https://127.0.0.1:8443/p/a.png?w=1", "https://127.0.0.1:8443/p/a.png?w=1"},
    };
    for (const auto& [url, key] : cases) EXPECT_EQ(cache.GetCleanImageUrl(url), key) << url;
}

TEST_F(PictureCacheTest, WritingAKeyAgainReplacesItsFileAndAnExpiredEntryGoesWithItsFile) {
    AssetDownloader& downloader = MakePictureDownloader();
    const std::string path = "/assets/pictures/" + pictures[0];
    // The scripted answer serves one request. Its expiry date lies far ahead, so the first entry
    // counts as current.
    services.Answer(
        path,
        Services::Response{.body = ReadFile(DemoSite() / "pictures" / pictures[0]), .contentType = "image/png"}.With(
            "Expires", "Wed, 21 Oct 2099 07:28:00 GMT"),
        1);
    ASSERT_NE(Get(downloader, PictureUrl(0)), nullptr);
    WaitForWrites(downloader);
    // Once more without the cache, now with a date that has passed: the new file replaces the old, which is deleted.
    services.Answer(
        path,
        Services::Response{.body = ReadFile(DemoSite() / "pictures" / pictures[0]), .contentType = "image/png"}.With(
            "Expires", "Thu, 01 Jan 1998 00:00:00 GMT"),
        1);
    // The last argument, false, bypasses the cache; without it the entry stored above would answer
    // and the second script would never be used.
    const RoutineHandle routine = downloader.StartRoutine(
        downloader.GetTextureFromCacheOrUrl(PictureUrl(0), [](std::shared_ptr<Sprite>) {}, false));
    ASSERT_TRUE(StepUntil([&] { return !routine.IsRunning(); }));
    WaitForWrites(downloader);
    // Still one file after two writes for the same key, so the earlier file did not stay behind.
    EXPECT_EQ(CachedFiles(), 1);

    // The expired entry goes with its file at the first look, and the picture is fetched again.
    EXPECT_FALSE(downloader.assetCacher->IsInCache(PictureUrl(0)));
    EXPECT_EQ(CachedFiles(), 0);
    ASSERT_NE(Get(downloader, PictureUrl(0)), nullptr);
    WaitForWrites(downloader);
    EXPECT_TRUE(downloader.assetCacher->IsInCache(PictureUrl(0)));
    // The three requests are the first fetch, the one that bypassed the cache and the one after
    // expiry. The last got the server's ordinary answer, whose entry is current again.
    EXPECT_EQ(services.Count(path), 3);
}

TEST_F(PictureCacheTest, FaultsGiveNullOnceAndReportAConnectionProblem) {
    AssetDownloader& downloader = MakePictureDownloader();
    int problems = 0;
    downloader.onConnectionProblem.Subscribe(Owner::Forever(), [&] { ++problems; });
    const std::string path = "/assets/pictures/" + pictures[0];
    int expected = 0;
    // Each fault must give one null and one problem report, so `expected` rises by one per round.
    // Scripts are cleared in between, or one fault would carry over into the next.
    for (const auto& [fault, script] : TransferFaults()) {
        script(path);
        EXPECT_EQ(Get(downloader, PictureUrl(0)), nullptr) << fault;
        EXPECT_EQ(problems, ++expected) << fault;
        ClearScripts();
    }
    WaitForWrites(downloader);
    // No failed transfer may leave a file, since a later start could load it as a picture.
    EXPECT_EQ(CachedFiles(), 0);

    // Only web addresses are fetched; a file of this machine is never read for a service's address.
    WriteFileAtomically(dataFolder / "secret.png", ReadFile(DemoSite() / "pictures" / pictures[0]));
    for (const std::string& url :
         {"file://" + (dataFolder / "secret.png").string(), std::string("ftp://x/y.png"), std::string("")})
        EXPECT_EQ(Get(downloader, url), nullptr) << url;
    // A refused address is not a connection problem, so the count stays where the faults left it.
    EXPECT_EQ(problems, expected);
    log.Clear();
}

TEST_F(PictureCacheTest, AStoredIndexCannotNameAFileOutsideTheFolder) {
    WriteFileAtomically(dataFolder / "secret.png", ReadFile(DemoSite() / "pictures" / pictures[0]));
    const std::string url = "https://pictures.example/p/x.png";
    // The index is stored before the downloader is made, so it is there when the cache loads. It
    // has two keys but one value, a file name that climbs out of the cache folder, and a size
    // smaller than a PNG's own signature. The expiry date lies far ahead, so expiry cannot be the
    // reason for refusing the entry.
    Core::IO::DevicePrefsAdapter().SetString(
        "paths", R"({"_keys": [")" + url + R"(", "extra"], "_values": [{"filename": "../secret.png",
                 "expirationDate": "Wed, 21 Oct 2099 07:28:00 GMT", "lastModifiedDate": "", "size": 3}]})");
    AssetDownloader& downloader = MakePictureDownloader();
    EXPECT_FALSE(downloader.assetCacher->IsInCache(url));
    // Refusing the entry must not delete the file it names, as happens with the file of an expired
    // entry.
    EXPECT_TRUE(std::filesystem::exists(dataFolder / "secret.png"));
    log.Clear();
}

TEST_F(PictureCacheTest, ManyPicturesAtOnceAllArriveAndAreWrittenOneAfterAnother) {
    AssetDownloader& downloader = MakePictureDownloader();
    int done = 0, found = 0;
    // All routines start before the first step, so the requests overlap. The counters outlive them
    // because the test waits until each has called back.
    for (size_t i = 0; i < pictures.size(); ++i)
        downloader.StartRoutine(downloader.GetTextureFromCacheOrUrl(PictureUrl(i), [&](std::shared_ptr<Sprite> s) {
            ++done;
            found += s != nullptr;
        }));
    ASSERT_TRUE(StepUntil([&] { return done == int(pictures.size()); }));
    EXPECT_EQ(found, done);
    WaitForWrites(downloader);
    // As many files as pictures means that no two addresses shared a key or a file name.
    EXPECT_EQ(CachedFiles(), int(pictures.size()));
    for (size_t i = 0; i < pictures.size(); ++i) EXPECT_TRUE(downloader.assetCacher->IsInCache(PictureUrl(i)));
}

}  // namespace
}  // namespace KIVO::Testing
