/*
 * Runs the engine's archive downloads against a local server and checks what arrives, what is
 * cached and what is refused. The fixture packs a small source into the folder that the server
 * offers, adds the server's certificate to the web defaults and puts the cache below the data
 * folder. Fetch requests an archive by its packed descriptor and steps the engine until it is
 * done. Between fetches the tests stop the server, script faults or damage the cached file.
 */
#include <gmock/gmock.h>

#include "base/files.h"
#include "base/json.h"
#include "content/pack/packer.h"
#include "content/small_source.h"
#include "engine/assets/asset_archives.h"
#include "engine/web/web_request.h"
#include "services/local_services.h"
#include "support/engine/engine_test.h"

namespace KIVO::Testing {
namespace {

/// A small source packed, served on loopback, and fetched by the engine through its disk cache.
struct DownloadTest : EngineTest {
    DownloadTest() {
        WriteSmallSource(source.Path());
        Content::Pack(source.Path(), site.Path(), [](std::string_view) {});
        WebDefaults().extraCaFile = services.CertificateFile();
        Archives().SetCurrentCache(dataFolder / "assetbundlescache");
    }

    Json Descriptor(const std::string& id) const {
        return Json::Parse(ReadFile(site / (SMALL_ANIMATIONS + "a" + id + ".json")));
    }
    std::string Url(const std::string& name) const { return services.Url("/assets/" + SMALL_ANIMATIONS + name); }

    // The version defaults to the archive's hash, so an unchanged archive is found in the cache
    // again; another version forces a new download.
    std::shared_ptr<ArchiveRequest> Fetch(const Json& info, std::optional<std::string> version = {}) {
        const std::string name = info["abName"].AsString();
        auto request = Archives().Download(Url(name), name, version.value_or(info["abHash"].AsString()),
                                           uint32_t(info["abCrc"].AsInt64()));
        EXPECT_FALSE(request->IsDone());  // never within the call, even from the cache
        EXPECT_TRUE(StepUntil([&] { return request->IsDone(); }));
        return request;
    }

    // Paths are sorted because directory iteration has no fixed order. The cache folder must
    // exist, or the iterator throws, so call this only after something was cached.
    std::vector<std::filesystem::path> Cached() const {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dataFolder / "assetbundlescache")) {
            if (entry.is_regular_file())
                files.push_back(std::filesystem::relative(entry.path(), dataFolder / "assetbundlescache"));
        }
        std::ranges::sort(files);
        return files;
    }

    // Declared before the server, the folders exist when it is given their paths and outlive it,
    // since members are destroyed in reverse order. The constructor's body fills the site only
    // afterwards.
    TempFolder source, site, state;
    Services::LocalServices services{{.stateFolder = state.Path(), .contentFolder = site.Path()}};
};

TEST_F(DownloadTest, ArchivesComeFromTheServerOnceAndThenFromTheCacheWithTheServerOff) {
    const Json tower = Descriptor("1")["animAssetBundleInfo"];
    const auto first = Fetch(tower);
    ASSERT_NE(first->Archive(), nullptr);
    EXPECT_FALSE(first->FromCache());
    EXPECT_EQ(first->Progress(), 1);
    EXPECT_EQ(services.Count("/assets/*"), 1);
    EXPECT_EQ(Archives().Loaded("a1"), first->Archive());

    // With the server off, the second fetch can succeed only from the copy that the first one left
    // on disk.
    services.Stop();
    const auto again = Fetch(tower);
    ASSERT_NE(again->Archive(), nullptr);
    EXPECT_TRUE(again->FromCache());
    Ref<SceneObject> instance = again->Archive()->GetTemplate("1")->Instantiate();
    EXPECT_EQ(instance->GetTransform().Child(0).ChildCount(), 3);

    // A new version replaces the old one in the cache once it has arrived whole.
    services.Start();
    ASSERT_NE(Fetch(tower, "newer")->Archive(), nullptr);
    EXPECT_THAT(Cached(), testing::ElementsAre("a1/newer/a1"));

    // Unloaded archives are no longer found by name; the objects made from them stay unless asked otherwise.
    Archives().UnloadAll(false);
    EXPECT_EQ(Archives().Loaded("a1"), nullptr);
    EXPECT_TRUE(Archives().AllLoaded().empty());
    Step();
    EXPECT_TRUE(instance);
}

TEST_F(DownloadTest, AFailedOrDamagedDownloadGivesNothingAndLeavesNothingInTheCache) {
    const Json mesh = Descriptor("1")["meshesUsed"].Items().at(0);
    const std::string path = "/assets/" + SMALL_ANIMATIONS + mesh["abName"].AsString();
    Json wrongCrc = mesh;
    // Flipping the lowest bit gives a CRC that must differ and still fits 32 bits: 6 becomes 7,
    // and 7 becomes 6.
    wrongCrc.Set("abCrc", int64_t(uint32_t(mesh["abCrc"].AsInt64()) ^ 1));
    const struct {
        const char* fault;
        std::function<void()> script;
        Json info;
    } cases[] = {
        {"error", [&] { services.Fail(path, 503, 1); }, mesh},
        {"cut body", [&] { services.CutBody(path, 1); }, mesh},
        {"not an archive", [&] { services.Answer(path, {.body = "<html>oops</html>"}, 1); }, mesh},
        {"wrong CRC", [] {}, wrongCrc},
    };
    for (const auto& [fault, script, info] : cases) {
        log.Clear();
        script();
        const auto request = Fetch(info);
        EXPECT_EQ(request->Archive(), nullptr) << fault;
        EXPECT_EQ(log.Lines().size(), 1u) << fault;
        EXPECT_FALSE(std::filesystem::exists(dataFolder / "assetbundlescache")) << fault;
    }
    log.Clear();

    // A cached copy that was damaged on disk is fetched again.
    ASSERT_NE(Fetch(mesh)->Archive(), nullptr);
    const auto file = Archives().CurrentCache().PathOf(mesh["abName"].AsString(), mesh["abHash"].AsString());
    // The damage goes under the very name and version that the next fetch asks for, so the cache
    // has to notice bad content, not a missing file.
    WriteFileAtomically(file, "damaged");
    const auto refetched = Fetch(mesh);
    ASSERT_NE(refetched->Archive(), nullptr);
    EXPECT_FALSE(refetched->FromCache());
    log.Clear();
}

TEST_F(DownloadTest, NoArchiveNameOrRequestPathReachesOutside) {
    WriteFileAtomically(state / "secret.txt", "secret");
    // Here %2e is a percent-encoded dot, the double slash would leave an absolute path if joined
    // as it stands, and the last target names a folder instead of a file.
    for (const char* target : {"/assets/../secret.txt", "/assets/%2e%2e/%2e%2e/secret.txt",
                               "/assets/a/../../secret.txt", "/assets//etc/passwd", "/assets/assetbundles"}) {
        auto request = WebRequest::Get(services.Url(target));
        request->Send();
        ASSERT_TRUE(StepUntil([&] { return request->IsDone(); }));
        EXPECT_EQ(request->Status(), 404) << target;
    }
    // Only the archive's name is bad here; the address is a real one, so the download itself
    // succeeds. Joined to the cache folder, "../a1" would land beside it in the data folder, which
    // the checks below rule out.
    const auto request = Archives().Download(Url("a1"), "../a1", "v", 0);
    ASSERT_TRUE(StepUntil([&] { return request->IsDone(); }));
    EXPECT_NE(request->Archive(), nullptr);  // fetched, but not cached
    EXPECT_FALSE(std::filesystem::exists(dataFolder / "a1"));
    EXPECT_FALSE(std::filesystem::exists(dataFolder / "assetbundlescache"));
    log.Clear();
}

}  // namespace
}  // namespace KIVO::Testing
