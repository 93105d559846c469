/*
 * Checks how the ids of needed assets are scanned from a model text, and how AssetSystem then
 * downloads, prepares and hands out those assets. Small fakes write their calls to one shared
 * list, which shows the order of work, while the later tests use the real AssetCache with packaged
 * resources. Preparation is a routine spread over frames, so the tests step the engine until it
 * ends before they look at the results.
 */
#include "model_format/asset_system.h"

#include "base/errors.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/templates.h"
#include "model_format/asset_cache.h"
#include "support/engine/engine_test.h"

namespace KIVO::Catalog {
namespace {

using testing::ElementsAre;

std::vector<int> Ids(const IdSet& set) {
    return {set.begin(), set.end()};
}

/// A model text as model files are written: one element to a line.
const char* const MODEL_TEXT = R"(<?xml version="1.0"?>
<PIXOM versionMajor="5" versionMinor="0" name="Part of a rocket">
	<Bricks>
		<Brick refID="0" designID="555">
			<Part refID="0" designID="101" materials="21,0" decoration="0,0,12">
				<Bone refID="0" transformation="1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0" />
			</Part>
			<Part refID="1" designID="102" materials="4">
			</Part>
		</Brick>
		<Brick refID="1" designID="102">
			<Part refID="2" designID="102" materials="4" decoration="12">
				<Bone refID="1" designID="777" transformation="1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0" />
			</Part>
			<Part refID="3" designID="103" materials="4">
			</Part>
		</Brick>
	</Bricks>
	<GroupSystems>
		<GroupSystem>
			<Group designID="888" partRefs="0,1" />
		</GroupSystem>
	</GroupSystems>
</PIXOM>
)";

// Only Part lines count: 555 on a Brick, 777 on a Bone and 888 on a Group are left out. Design 102
// stands on two parts but is collected once, and the zeros in "0,0,12" mean no decoration, which
// leaves just 12.
TEST(AssetScan, CollectsTheDesignsAndDecorationsOfPartLines) {
    IdSet geometry, decorations;
    AssetSystem::RetrieveNeededAssets(MODEL_TEXT, geometry, decorations);
    EXPECT_THAT(Ids(geometry), ElementsAre(101, 102, 103));
    EXPECT_THAT(Ids(decorations), ElementsAre(12));
}

// A designID must be followed by another attribute, while a decoration may come last. A value that
// is no number, or an empty entry as in "7,,8", throws as well. The Brick line passes in spite of
// "oops" because its ids are not read.
TEST(AssetScan, FailsWhereADesignStandsLastInItsTag) {
    const struct {
        const char* line;
        bool scans;
    } cases[] = {
        {R"(<Part refID="0" materials="4" designID="101">)", false},
        {R"(<Part refID="0" designID="101" materials="4" decoration="7,0,8">)", true},
        {R"(<Part refID="0" designID="x101" materials="4">)", false},
        {R"(<Part refID="0" designID="101" decoration="7,,8" materials="4">)", false},
        {R"(<Brick refID="0" designID="oops">)", true},
    };
    for (const auto& c : cases) {
        IdSet geometry, decorations;
        if (c.scans) {
            EXPECT_NO_THROW(AssetSystem::RetrieveNeededAssets(c.line, geometry, decorations)) << c.line;
        } else {
            EXPECT_THROW(AssetSystem::RetrieveNeededAssets(c.line, geometry, decorations), FormatException) << c.line;
        }
    }
}

/// A loader that has one design ready and answers only for it.
class FixedLoader : public IAssetLoader {
public:
    explicit FixedLoader(int id) : id(id) { available.Add(id); }

    // Null for any other id sends the system on to the next loader. The template is shared, so a
    // test can tell by its pointer which loader answered.
    std::shared_ptr<Template> GetGeometryAsset(int geometryId) override {
        return geometryId == id ? geometry : nullptr;
    }
    std::shared_ptr<Texture> GetDecorationAsset(int) override { return nullptr; }
    const IdSet& GetAvailableGeometry() const override { return available; }
    const IdSet& GetAvailableDecorations() const override { return none; }
    void PopulateAvailableAssets() override { calls.push_back("populate"); }
    // The ids are taken by value because the routine goes on after the caller's expression has
    // ended, when a reference could dangle.
    Routine PrepareAssets(IdSet geometryIds, IdSet) override {
        calls.push_back("prepare " + std::to_string(geometryIds.Size()));
        co_await NextFrame();
    }

    int id;
    IdSet available, none;
    std::shared_ptr<Template> geometry = std::make_shared<Template>("fixed", [](SceneObject&) {});
    std::vector<std::string>& calls = Calls();
    // One list for loaders and downloader alike, so that the order between them can be checked.
    // Being static it outlives each test, so the fixture's constructor must clear it.
    static std::vector<std::string>& Calls() {
        static std::vector<std::string> calls;
        return calls;
    }
};

class Downloader : public IAssetDownloader {
public:
    Routine DownloadAssets(IdSet geometryIds, IdSet decorationsIds) override {
        FixedLoader::Calls().push_back("download " + std::to_string(geometryIds.Size()) + " " +
                                       std::to_string(decorationsIds.Size()));
        co_await NextFrame();
    }
};

class AssetRegistry : public Testing::EngineTest {
protected:
    AssetRegistry() { FixedLoader::Calls().clear(); }

    // Steps the engine until the preparation has ended. A failed ASSERT here leaves only this
    // helper, and the calling test runs on.
    void Run(std::string text) {
        const RoutineHandle routine = StartRoutine(Owner::Forever(), AssetSystem::Instance().PrepareAssets(text));
        ASSERT_TRUE(StepUntil([&] { return !routine.IsRunning(); }));
    }
};

TEST_F(AssetRegistry, LivesOnTheObjectNamedAssetSystem) {
    AssetSystem& made = AssetSystem::Instance();
    EXPECT_EQ(made.Object().Name(), "AssetSystem");
    EXPECT_EQ(&AssetSystem::Instance(), &made);
    RestartEngine();
    // An object that already bears the name is taken as the system's home, and no second one is
    // made.
    SceneObject& named = SceneObject::Create("AssetSystem");
    EXPECT_EQ(&AssetSystem::Instance().Object(), &named);
}

// A downloader alone is not enough: without a loader to take the assets, preparation stops with a
// log line and downloads nothing.
TEST_F(AssetRegistry, DoesNothingWithoutALoader) {
    Downloader downloader;
    AssetSystem::Instance().RegisterAssetDownloader(downloader);
    Run(MODEL_TEXT);
    EXPECT_TRUE(log.Contains("No AssetLoaders registered in the AssetSystem"));
    EXPECT_TRUE(FixedLoader::Calls().empty());
}

// The text needs geometry 101, 102 and 103 and decoration 12. The loader has 101, so two
// geometries and one decoration are downloaded. Then the loader looks again at what is available,
// and is asked to prepare all three geometries, its own 101 included.
TEST_F(AssetRegistry, DownloadsWhatNoLoaderHasThenPreparesAll) {
    FixedLoader loader(101);
    Downloader downloader;
    AssetSystem& system = AssetSystem::Instance();
    system.RegisterAssetLoader(loader);
    // Registering twice must keep one entry, or "populate" and "prepare" would each be recorded
    // twice.
    system.RegisterAssetLoader(loader);
    system.RegisterAssetDownloader(downloader);
    EXPECT_EQ(system.AssetLoaders().size(), 1u);
    Run(MODEL_TEXT);
    EXPECT_THAT(FixedLoader::Calls(), ElementsAre("download 2 1", "populate", "prepare 3"));
}

// The scan comes first, so a bad id ends the routine before a loader or the downloader is called.
// The error reaches the log and is not thrown at the caller.
TEST_F(AssetRegistry, EndsWithAnErrorBeforeAnyDownloadForABadId) {
    FixedLoader loader(101);
    Downloader downloader;
    AssetSystem::Instance().RegisterAssetLoader(loader);
    AssetSystem::Instance().RegisterAssetDownloader(downloader);
    Run(R"(<Part refID="0" designID="one" materials="4">)");
    EXPECT_TRUE(log.Contains("Not an id in a model text"));
    EXPECT_TRUE(FixedLoader::Calls().empty());
    log.Clear();
}

TEST_F(AssetRegistry, AsksTheLoadersInOrderBeforeLoadingDirectly) {
    FixedLoader first(1), second(101);
    AssetSystem& system = AssetSystem::Instance();
    system.RegisterAssetLoader(first);
    system.RegisterAssetLoader(second);
    // The first loader gives null for 101 and the second has it, so nothing falls through to
    // direct loading and nothing is logged.
    EXPECT_EQ(system.GetGeometryAsset(101), second.geometry);
    EXPECT_TRUE(log.Lines().empty());
    // Decoration 0 stands for none: null without a search or a log line.
    EXPECT_EQ(system.GetDecorationAsset(0), nullptr);
    EXPECT_TRUE(log.Lines().empty());

    // Neither loader has 102, so the system loads it directly from the packaged resources and logs
    // that it did. An id found nowhere, such as 999, gives null.
    const std::shared_ptr<Template> packaged = system.GetGeometryAsset(102);
    ASSERT_NE(packaged, nullptr);
    EXPECT_EQ(packaged->Name(), "102");
    EXPECT_TRUE(log.Contains("Asset loaders could not load geometry 102. Loading using default (sync) loader..."));
    EXPECT_EQ(system.GetGeometryAsset(999), nullptr);
    EXPECT_NE(system.GetDecorationAsset(40), nullptr);
    EXPECT_TRUE(log.Contains("Asset loaders could not load decoration 40. Loading using default (sync) loader..."));

    system.UnregisterAssetLoader(first);
    // Unregistering a loader that is no longer listed does nothing.
    system.UnregisterAssetLoader(first);
    EXPECT_EQ(system.AssetLoaders().size(), 1u);
    system.UnregisterAssetLoaders();
    EXPECT_TRUE(system.AssetLoaders().empty());
}

// The registry refers to loaders it does not own, so a destroyed component must drop out of it, or
// the next request would reach a dead object.
TEST_F(AssetRegistry, ForgetsALoaderComponentThatIsDestroyed) {
    SceneObject& object = SceneObject::Create("Cache");
    AssetSystem::Instance().RegisterAssetLoader(object.AddComponent<AssetCache>());
    Destroy(object);
    Step();
    EXPECT_TRUE(AssetSystem::Instance().AssetLoaders().empty());
}

TEST_F(AssetRegistry, PreloadsTheModelsAssetsFromThePackagedResources) {
    AssetCache& cache = SceneObject::Create("Cache").AddComponent<AssetCache>();
    std::vector<std::pair<LoadStage, float>> progress;
    cache.OnAssetCacheProgressUpdate = {Owner::Forever(),
                                        [&](LoadStage stage, float value) { progress.emplace_back(stage, value); }};
    AssetSystem::Instance().RegisterAssetLoader(cache);
    Run(MODEL_TEXT);

    using P = std::pair<LoadStage, float>;
    // Three geometries and one decoration make four steps of 0.25. The last one is not reported
    // through the callback; only GetCachingProgress shows the full 1.
    EXPECT_THAT(progress, ElementsAre(P{LoadStage::AssetCache, 0.25f}, P{LoadStage::AssetCache, 0.5f},
                                      P{LoadStage::AssetCache, 0.75f}));
    EXPECT_FLOAT_EQ(cache.GetCachingProgress(), 1);
    for (const int id : {101, 102, 103}) EXPECT_TRUE(cache.IsGeometryCached(id)) << id;
    EXPECT_TRUE(cache.IsDecorationCached(12));
    // Cached and available are separate answers: 101 is in the cache, yet not listed as available.
    EXPECT_FALSE(cache.IsGeometryAvailable(101));

    SceneObject& block = AssetSystem::Instance().GetGeometryAsset(101)->Instantiate();
    const Vec3 size = block.RequireComponent<MeshRenderer>().GetBounds().Size();
    EXPECT_NEAR(size.x, 0.02f, 1e-6f);
    EXPECT_NEAR(size.y, 0.012f, 1e-6f);
    EXPECT_NEAR(size.z, 0.04f, 1e-6f);
    const std::shared_ptr<Texture> sun = AssetSystem::Instance().GetDecorationAsset(12);
    ASSERT_NE(sun, nullptr);
    EXPECT_EQ(sun->Pixels().At(16, 16), (Color32{255, 200, 40, 255}));
    EXPECT_EQ(sun->Pixels().At(0, 0).a, 0);
    // This line would appear if a request had missed the cache and been loaded directly.
    EXPECT_FALSE(log.Contains("could not load"));
}

// Ids 999 and 998 have no asset. They are skipped, and the routine still ends with 104 and 40
// cached.
TEST_F(AssetRegistry, LeavesMissingAssetsOutAndGoesOn) {
    AssetCache& cache = SceneObject::Create("Cache").AddComponent<AssetCache>();
    IdSet geometry, decorations;
    for (const int id : {999, 104}) geometry.Add(id);
    for (const int id : {998, 40}) decorations.Add(id);
    const RoutineHandle routine = cache.StartRoutine(cache.PrepareAssets(geometry, decorations));
    ASSERT_TRUE(StepUntil([&] { return !routine.IsRunning(); }));
    EXPECT_FALSE(cache.IsGeometryCached(999));
    EXPECT_TRUE(cache.IsGeometryCached(104));
    EXPECT_FALSE(cache.IsDecorationCached(998));
    EXPECT_TRUE(cache.IsDecorationCached(40));

    // An empty preparation ends at once and empties the caches.
    const RoutineHandle empty = cache.StartRoutine(cache.PrepareAssets({}, {}));
    // Already finished without a step. Each preparation replaces what the cache held, so 104 is
    // gone.
    EXPECT_FALSE(empty.IsRunning());
    EXPECT_FALSE(cache.IsGeometryCached(104));
}

}  // namespace
}  // namespace KIVO::Catalog
