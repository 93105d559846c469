#include "animation/animation_displayer.h"
#include "animation/animation_system.h"
#include "animation/catalogue_stages.h"
#include "base/files.h"
#include "base/json.h"
#include "catalog_data/assets/ab_animation_loader.h"
#include "catalog_data/assets/ab_animation_loader_post_processor.h"
#include "catalog_data/assets/ab_asset_system.h"
#include "catalog_data/assets/ab_downloader.h"
#include "catalog_data/assets/ab_paths.h"
#include "catalog_data/assets/catalogue_app_config.h"
#include "catalog_data/demo_site.h"
#include "catalog_data/model/default_animation.h"
#include "catalog_data/model/model_builder.h"
#include "engine/animator/animator.h"
#include "engine/assets/asset_archive.h"
#include "engine/assets/asset_archives.h"
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/scene/scene_object.h"
#include "engine/web/web_request.h"
#include "support/render/render_test.h"

namespace KIVO::Animation {
namespace {

using namespace KIVO::Testing;

/// The carousel on the real pipeline: the demo catalogue from the local services, bound, built and drawn.
class DemoCarouselTest : public RenderTest {
protected:
    DemoCarouselTest() {
        WebDefaults().extraCaFile = services.CertificateFile();
        const std::string base = services.Url("/assets/");
        Catalog::ABPaths::SetBaseUrls(base, base, base);
        Archives().SetCurrentCache(dataFolder / Catalog::ABPaths::assetbundlesCacheFolder);

        Camera& camera = SceneObject::Create("Main Camera").AddComponent<Camera>();
        camera.backgroundColor = Color::Hex(0xDDEEFF);
        camera.fieldOfView = 45;
        camera.GetTransform().SetPosition({0, 18, -32});
        camera.GetTransform().LookAt({0, 5, 0});
        SceneObject::Create("Sun").AddComponent<Light>().GetTransform().SetEulerAngles({50, -30, 0});

        Catalog::RegisterTemplateComponents();
        SetStaticModels(std::make_shared<DefaultAnimationDriver>());
        SceneObject& object = SceneObject::Create("AnimationSystem");
        object.SetActive(false);
        auto& assets = object.AddComponent<Catalog::ABAssetSystem>();
        auto& downloader = object.AddComponent<Catalog::ABDownloader>();
        downloader.assetSystem = assets;
        auto& catalogueLoader = object.AddComponent<Catalog::ABAnimationLoader>();
        catalogueLoader.abDownloader = downloader;
        catalogueLoader.assetSystem = assets;
        auto& processor = object.AddComponent<Catalog::ABAnimationLoaderPostProcessor>();
        auto& loaderStage = object.AddComponent<CatalogueLoaderStage>();
        loaderStage.loader = catalogueLoader;
        auto& processorStage = object.AddComponent<CataloguePostProcessorStage>();
        processorStage.postProcessor = processor;
        system = object.AddComponent<AnimationSystem>();
        system->animationLoader = loaderStage;
        system->animationPostProcessor = processorStage;
        system->assetSystem = assets;
        system->abDownloader = downloader;
        system->animLoadingQueue = object.AddComponent<AnimationLoadingQueue>();
        object.SetActive(true);

        SceneObject& holder = SceneObject::Create("Holder");
        SceneObject& target = holder.CreateChild("Target");
        SceneObject& displayerObject = SceneObject::Create("Displayer");
        displayerObject.SetActive(false);
        displayer = displayerObject.AddComponent<AnimationDisplayer>();
        displayer->animSystem = system;
        displayer->targetParent = target.GetTransform();
        displayerObject.SetActive(true);
        system->OnAnimationFinished.Subscribe(owner, [this](const std::string& id) { finished.push_back(id); });
        AnimationDisplayer::Shared().OnAnimationActivated.Subscribe(
            owner, [this](const std::string& id) { activated.push_back(id); });
    }

    /// Steps until the condition holds, checking what the carousel keeps in memory each frame. Downloads take real
    /// time, which the engine's clock outruns, so the patience is real time too.
    bool StepWatching(const std::function<bool()>& condition, int minimumFrames) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        for (int frame = 0; (frame < minimumFrames || std::chrono::steady_clock::now() < deadline) && !condition();
             ++frame) {
            Step();
            maxInstances = std::max(maxInstances, system->GetLoadedAnimationsCount());
            maxTemplates = std::max(maxTemplates, int(system->assetSystem->GetLoadedAnimations().size()));
        }
        return condition();
    }

    TempFolder state;
    Services::LocalServices services{{.stateFolder = state.Path(), .contentFolder = DemoSite()}};
    Ref<AnimationSystem> system;
    Ref<AnimationDisplayer> displayer;
    Lifetime owner;
    std::vector<std::string> finished, activated;
    int maxInstances = 0, maxTemplates = 0;
};

TEST_F(DemoCarouselTest, PlaysDownloadedModelsToTheirEndsAndMovesOnHoldingOneInstance) {
    bool ready = false;
    system->Init([&] { ready = true; });
    ASSERT_TRUE(StepUntil([&] { return ready; }));
    ASSERT_TRUE(system->IsAnimationAvailable("1001"));
    displayer->Show(true);
    displayer->Enable(true);
    // An animated product, a static one (1002, built by its default animation), then animated ones again.
    const std::vector<int> spread = {1001, 1002, 1003, 1004, 1006};
    displayer->SetList(&spread, false);
    ASSERT_TRUE(StepWatching([&] { return finished.size() >= 1; }, 600)) << "the first model never ended";
    EXPECT_EQ(finished.front(), "1001");
    ASSERT_TRUE(StepWatching([&] { return activated.size() >= 2; }, 60));
    EXPECT_EQ(activated[1], "1002");
    StepFor(1);
    Screenshot("carousel-model");
    ASSERT_TRUE(StepWatching([&] { return finished.size() >= 2; }, 600)) << "the static model never ended";
    EXPECT_EQ(finished[1], "1002");
    ASSERT_TRUE(StepWatching([&] { return activated.size() >= 3; }, 60));
    EXPECT_EQ(activated[2], "1003");
    EXPECT_EQ(maxInstances, 1);
    EXPECT_LE(maxTemplates, 5);
}

TEST_F(DemoCarouselTest, EveryStaticDemoModelLoadsAsATemplateWithItsDefaultAnimation) {
    const Json config = Json::Parse(ReadFile(DemoSite() / Catalog::AssetPath::appConfigFilename));
    int statics = 0;
    for (const Json& animation : config["availableAnimations"].Items()) {
        if (!animation["isStatic"].AsBool()) continue;
        const std::string id = animation["id"].AsString();
        ++statics;
        const auto archive =
            AssetArchive::ReadOrThrow(ReadFile(DemoSite() / "assetbundles/animations/version1/android" / ("a" + id)));
        SceneObject& model = archive->GetTemplate(id)->Instantiate();
        // What the system takes for a valid static model: no clip, and a building component.
        EXPECT_FALSE(model.GetComponent<Animator>()) << id;
        EXPECT_TRUE(model.GetComponent<Catalog::DefaultAnimation>()) << id;
    }
    EXPECT_GE(statics, 4);
}

}  // namespace
}  // namespace KIVO::Animation
