/*
 * Tests loading animations from local archives, binding meshes to their nodes, and writing a
 * model's descriptor. Each test works on its own copy of the demo archives, reached through the
 * static AssetBundleLoader::localFolder. Loaded archives are shared state that Init forgets, so
 * the fixture calls it before and after each test. The tests compare the nodes that name a mesh
 * with the filters that hold one.
 */
#include <gmock/gmock.h>

#include "base/files.h"
#include "base/json.h"
#include "catalog_data/asset_processor/animation_loader.h"
#include "catalog_data/asset_processor/asset_bundle_loader.h"
#include "catalog_data/asset_processor/model_info.h"
#include "catalog_data/asset_processor/utils.h"
#include "catalog_data/assets/ab_paths.h"
#include "catalog_data/demo_site.h"
#include "catalog_data/model/model_builder.h"
#include "engine/assets/asset_node_info.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace KIVO::Testing {
namespace {

using namespace AssetProcessor;

struct AssetProcessorTest : DemoSiteTest {
    AssetProcessorTest() {
        Catalog::RegisterTemplateComponents();
        // A copy of the demo's archives, which a test may take away.
        std::filesystem::copy(DemoSite() / DEMO_ANIMATIONS.substr(8), dataFolder / "local");
        // The folder is set before Init and points into dataFolder, so removing an archive does
        // not touch the demo site.
        AssetBundleLoader::localFolder = (dataFolder / "local").string();
        AssetBundleLoader::Init();
    }
    ~AssetProcessorTest() override { AssetBundleLoader::Init(); }
};

TEST_F(AssetProcessorTest, LocalArchivesAreReadOnceAndBindTheNodesMeshes) {
    SceneObject* first = AssetBundleLoader::LoadAnimation("1009");
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(AssetBundleLoader::IsLoaded("a1009"));
    // With the file gone, the next load can only succeed from the archive held in memory.
    std::filesystem::remove(dataFolder / "local" / "a1009");
    SceneObject* second = AssetBundleLoader::LoadAnimation("1009");  // from the one read before
    ASSERT_NE(second, nullptr);
    // The archive is shared but the objects are not: each load makes a new copy.
    EXPECT_NE(second, first);
    AssetBundleLoader::Init();
    EXPECT_FALSE(AssetBundleLoader::IsLoaded("a1009"));
    EXPECT_EQ(AssetBundleLoader::LoadAnimation("1009"), nullptr);  // read anew, and gone
    EXPECT_EQ(AssetBundleLoader::LoadAnimation("4242"), nullptr);

    // The demo's templates carry no builder of their own.
    auto* builder = &Utils::_GetOrAddComponent<Catalog::ModelBuilder>(*first);
    // Set to the other source first, so that the check after BuildModel proves that the call
    // records its argument.
    builder->meshesSource = Catalog::ModelBuilder::MeshesSource::ResourceAssets;
    const auto nodes = first->GetComponentsInChildren<AssetNodeInfo>(true);
    ASSERT_FALSE(nodes.empty());
    // Emptied first, so that the meshes counted below were bound by BuildModel and did not come
    // with the archive.
    for (AssetNodeInfo* node : nodes)
        if (auto* filter = node->Object().GetComponent<MeshFilter>()) filter->mesh = nullptr;
    builder->BuildModel(Catalog::ModelBuilder::MeshesSource::AssetBundles);
    EXPECT_EQ(builder->meshesSource, Catalog::ModelBuilder::MeshesSource::AssetBundles);
    int bound = 0, shown = 0;
    for (AssetNodeInfo* node : nodes) {
        auto* filter = node->Object().GetComponent<MeshFilter>();
        ASSERT_NE(filter, nullptr);
        bound += filter->mesh != nullptr;
        shown += !node->meshId.empty();
    }
    EXPECT_GT(shown, 0);
    // A node without a mesh id adds to neither count if its filter stays empty, so equal totals
    // mean that the named meshes were found.
    EXPECT_EQ(bound, shown);
    EXPECT_EQ(AssetBundleLoader::LoadMesh("no_such_mesh", 0), nullptr);

    // Packaged resources hold no such meshes: the filters are left empty.
    builder->BuildModel(Catalog::ModelBuilder::MeshesSource::ResourceAssets);
    EXPECT_EQ(nodes.front()->Object().GetComponent<MeshFilter>()->mesh, nullptr);
    log.Clear();
}

TEST_F(AssetProcessorTest, TheModelRecordWritesTheDescriptorOfItsMeshes) {
    SceneObject* copy = AssetBundleLoader::LoadAnimation("1009");
    ASSERT_NE(copy, nullptr);
    auto& info = copy->AddComponent<ModelInfo>();
    // No node names this mesh, so the comparison of the sets fails if UpdateModelInfo keeps
    // earlier entries.
    info.AddUsedMesh("stale");
    info.UpdateModelInfo("1009", dataFolder.Path());
    EXPECT_EQ(info.modelId, "1009");
    const Json written = Json::Parse(ReadFile(dataFolder / Catalog::AssetPath::outModels / "1009" / "1009.json"));
    // Sets, because several nodes may share one mesh: two nodes with the same id make one expected
    // entry.
    std::set<std::string> meshes, expected;
    for (const Json& mesh : written["meshesUsed"].Items()) meshes.insert(mesh["resId"].AsString());
    for (AssetNodeInfo* node : copy->GetComponentsInChildren<AssetNodeInfo>(true))
        if (!node->meshId.empty()) expected.insert(node->meshId);
    EXPECT_FALSE(meshes.empty());
    EXPECT_EQ(meshes, expected);
    EXPECT_EQ(written["animAssetBundleInfo"]["resId"].AsString(), "1009");
}

TEST_F(AssetProcessorTest, TheSceneLoaderShowsOneAnimationWithItsMeshesFromTheChosenSource) {
    const auto shows = [](const std::string& id, Catalog::ModelBuilder::MeshesSource source) {
        SceneObject& holder = SceneObject::Create("Loader " + id);
        // The holder is inactive while the loader is added and filled in; otherwise the loader
        // could wake before it knows its animation and source.
        holder.SetActive(false);
        auto& loader = holder.AddComponent<AnimationLoader>();
        loader.animToLoad = id;
        loader.meshesSource = source;
        holder.SetActive(true);  // wakes the loader
        // Read straight after waking, without a step in between, so the load has to finish within
        // SetActive.
        return loader.GetLoadedAnimation();
    };
    const auto boundMeshes = [](SceneObject& copy) {
        int bound = 0, shown = 0;
        for (AssetNodeInfo* node : copy.GetComponentsInChildren<AssetNodeInfo>(true)) {
            const auto* filter = node->Object().GetComponent<MeshFilter>();
            // A node may lack a filter; it then counts as not bound, and still as shown if it
            // names a mesh.
            bound += filter && filter->mesh;
            shown += !node->meshId.empty();
        }
        return std::pair{bound, shown};
    };

    SceneObject* fromArchives = shows("1009", Catalog::ModelBuilder::MeshesSource::AssetBundles);
    ASSERT_NE(fromArchives, nullptr);
    const auto [bound, shown] = boundMeshes(*fromArchives);
    EXPECT_GT(shown, 0);
    EXPECT_EQ(bound, shown);
    EXPECT_EQ(fromArchives->GetComponent<Catalog::ModelBuilder>()->meshesSource,
              Catalog::ModelBuilder::MeshesSource::AssetBundles);

    // Packaged resources hold none of these meshes: the copy's filters are emptied, not left as the archive had them.
    SceneObject* fromResources = shows("1009", Catalog::ModelBuilder::MeshesSource::ResourceAssets);
    ASSERT_NE(fromResources, nullptr);
    EXPECT_NE(fromResources, fromArchives);
    // Only the bound count matters here; the nodes go on naming their meshes.
    EXPECT_EQ(boundMeshes(*fromResources).first, 0);

    EXPECT_EQ(shows("4242", Catalog::ModelBuilder::MeshesSource::AssetBundles), nullptr);
    // The message must appear exactly once, with the path made of the folder, an "a" and the id.
    EXPECT_EQ(log.Count("Could not load assetbundle for anim: 4242 path: " + AssetBundleLoader::localFolder + "/a4242"),
              1);
    // The failed load above is intended, so its message is dropped before the test ends.
    log.Clear();
}

}  // namespace
}  // namespace KIVO::Testing
