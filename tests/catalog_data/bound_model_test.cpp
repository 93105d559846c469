/*
 * Takes a model from a local server to a drawn picture: the loader downloads the template, the
 * asset system hands out an instance, and the post-processor binds meshes and colours to its
 * nodes. The routines advance while the test steps, and report progress through callbacks into
 * vectors. The rendered image is then searched for the colours collected from the nodes.
 */
#include <gmock/gmock.h>

#include "base/files.h"
#include "catalog_data/assets/ab_animation_loader.h"
#include "catalog_data/assets/ab_animation_loader_post_processor.h"
#include "catalog_data/assets/ab_asset_system.h"
#include "catalog_data/assets/ab_downloader.h"
#include "catalog_data/assets/ab_paths.h"
#include "catalog_data/assets/catalogue_app_config.h"
#include "catalog_data/demo_site.h"
#include "engine/assets/asset_archives.h"
#include "engine/assets/asset_node_info.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/web/web_request.h"
#include "support/render/render_test.h"

namespace KIVO::Testing {
namespace {

using namespace Catalog;

/// The demo services and the renderer together: a model comes from the server and is drawn.
struct BoundModelTest : RenderTest {
    BoundModelTest() {
        // The local services use their own certificate, which requests have to accept before the
        // first download.
        WebDefaults().extraCaFile = services.CertificateFile();
        const std::string base = services.Url("/assets/");
        ABPaths::SetBaseUrls(base, base, base);
        Archives().SetCurrentCache(dataFolder / ABPaths::assetbundlesCacheFolder);
        // The app configuration comes straight from the demo folder, so the test needs no request
        // for it.
        CatalogueAppConfigManager::InitAppConfigDataFromText(ReadFile(DemoSite() / AssetPath::appConfigFilename));
        SceneObject& object = SceneObject::Create("AnimationSystem");
        loader = &object.AddComponent<ABAnimationLoader>();
        loader->assetSystem = &object.AddComponent<ABAssetSystem>();
        loader->abDownloader = &object.AddComponent<ABDownloader>();
        // Loader and downloader share one asset system, so what is downloaded is found by the
        // loader and by the test.
        loader->abDownloader->assetSystem = loader->assetSystem;
        postProcessor = &object.AddComponent<ABAnimationLoaderPostProcessor>();
    }

    // Declared before services, whose initializer uses its path; members are destroyed in reverse,
    // so the folder outlives the services.
    TempFolder state;
    Services::LocalServices services{{.stateFolder = state.Path(), .contentFolder = DemoSite()}};
    Ref<ABAnimationLoader> loader;
    Ref<ABAnimationLoaderPostProcessor> postProcessor;
};

TEST_F(BoundModelTest, ADownloadedTemplateIsBoundAndDrawnInItsColours) {
    std::vector<float> loading, binding;
    loader->OnAnimationLoadProgressUpdate = [&](LoadStage stage, const std::string& id, float progress) {
        EXPECT_EQ(stage, LoadStage::AnimationLoader);
        EXPECT_EQ(id, "1002");
        loading.push_back(progress);
    };
    postProcessor->OnAnimationPostProcessProgressUpdate = [&](LoadStage stage, const std::string&, float progress) {
        EXPECT_EQ(stage, LoadStage::PostProcessor);
        binding.push_back(progress);
    };
    const RoutineHandle load = loader->StartRoutine(loader->LoadCo("1002", false));
    ASSERT_TRUE(StepUntil([&] { return !load.IsRunning(); }));
    ASSERT_NE(loader->GetLoadedAnimation().prefab, nullptr);
    // Stops the test here if no progress came, since back() on an empty vector is undefined.
    ASSERT_FALSE(loading.empty());
    EXPECT_FLOAT_EQ(loading.back(), 1);

    // From the caches the second time: no download, no progress, no frame.
    loading.clear();
    const RoutineHandle again = loader->StartRoutine(loader->LoadCo("1002", false));
    // No step lies between start and check, so the routine must have finished inside StartRoutine.
    EXPECT_FALSE(again.IsRunning());
    EXPECT_TRUE(loading.empty());

    SceneObject* instance = loader->assetSystem->GetInstancedAnimation("1002");
    ASSERT_NE(instance, nullptr);
    const RoutineHandle bind = postProcessor->StartRoutine(postProcessor->PostProcessAnimationCo(instance));
    ASSERT_TRUE(StepUntil([&] { return !bind.IsRunning(); }));
    EXPECT_EQ(postProcessor->GetProcessedAnimation(), instance);
    ASSERT_FALSE(binding.empty());
    EXPECT_EQ(binding.front(), 0);
    EXPECT_EQ(binding.back(), 1);

    // Every node that names a mesh has it now, with its own colour on a shared material.
    std::vector<Color> colours;
    for (AssetNodeInfo* node : instance->GetComponentsInChildren<AssetNodeInfo>(true)) {
        if (node->meshId.empty()) continue;
        const auto* renderer = node->Object().GetComponent<MeshRenderer>();
        ASSERT_NE(renderer, nullptr) << node->meshId;
        EXPECT_NE(renderer->GetMesh(), nullptr) << node->meshId;
        if (node->color) {
            EXPECT_EQ(renderer->color, node->color);
            // Alpha decides the material: 1 takes the opaque one, 0.5 the transparent one, and
            // 0.99 itself still counts as transparent.
            EXPECT_EQ(renderer->material, node->color->a > 0.99f ? postProcessor->coloredOpaqueInstancedMaterial
                                                                 : postProcessor->coloredTransparentInstancedMaterial);
            // One entry per node, so a colour used by three nodes weighs three times in the final
            // count.
            colours.push_back(*node->color);
        }
    }
    ASSERT_FALSE(colours.empty());

    host.SetScreen(720, 960, 160);
    instance->SetActive(true);
    Camera& camera = SceneObject::Create("Camera").AddComponent<Camera>();
    camera.backgroundColor = Color::Hex(0xF4F1EA);
    camera.fieldOfView = 35;
    Bounds bounds;
    bool first = true;
    for (MeshRenderer* renderer : instance->GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->GetMesh()) continue;
        // The box starts from the first mesh; merging into a default box could stretch it by space
        // the model does not fill.
        if (first)
            bounds = renderer->GetBounds();
        else
            bounds.Encapsulate(renderer->GetBounds());
        first = false;
    }
    const float size = std::max({bounds.Size().x, bounds.Size().y, bounds.Size().z});
    // The distance grows with the model's longest side, so small and large models fill the picture
    // alike. For a size of 2 the offset is (2.34, 1.82, -4.16), about 2.55 sizes from the centre.
    camera.GetTransform().SetPosition(bounds.center + Vec3(0.9f, 0.7f, -1.6f) * size * 1.3f);
    camera.GetTransform().LookAt(bounds.center);
    const Image image = Capture();
    SaveScreenshot(image, "bound-model");

    // The model's own colours show: for each colour, some pixels near it (lit faces differ, so loosely).
    int shown = 0;
    for (const Color& colour : colours) {
        int near = 0;
        // Every second pixel in both directions is sampled, a quarter of the image.
        for (int y = 0; y < image.Height(); y += 2)
            for (int x = 0; x < image.Width(); x += 2) near += testing::Value(image.At(x, y), IsNear(colour, 40));
        // A colour counts from 21 samples on, so a few stray pixels on an edge are not enough.
        shown += near > 20;
    }
    // At least half of the entries must show, since parts can hide one another: of 7 entries, 4
    // pass (8 >= 7) and 3 do not (6 < 7).
    EXPECT_GE(shown * 2, int(colours.size())) << shown << " of " << colours.size() << " colours";
}

}  // namespace
}  // namespace KIVO::Testing
