/*
 * Wires the catalogue's animation system and a displayer to local services that serve the demo
 * site, then steps frames while recording what happens. Construction points downloads and the
 * archive cache at this test's own places; InitSystem must succeed before a test displays
 * products. Finished and activated ids collect in event order, and the stepping helpers raise two
 * high-water marks that tests compare with their limits.
 */
#include "demo_pipeline.h"

#include <algorithm>
#include <chrono>

#include "animation/catalogue_stages.h"
#include "catalog_data/assets/ab_animation_loader.h"
#include "catalog_data/assets/ab_animation_loader_post_processor.h"
#include "catalog_data/assets/ab_asset_system.h"
#include "catalog_data/assets/ab_downloader.h"
#include "catalog_data/assets/ab_paths.h"
#include "catalog_data/demo_site.h"
#include "catalog_data/model/model_builder.h"
#include "engine/assets/asset_archives.h"
#include "engine/scene/scene_object.h"
#include "engine/web/web_request.h"

namespace KIVO::Animation::Testing {

DemoPipelineTest::DemoPipelineTest()
    : services({.stateFolder = state.Path(), .contentFolder = KIVO::Testing::DemoSite()}) {
    WebDefaults().extraCaFile = services.CertificateFile();
    const std::string base = services.Url("/assets/");
    Catalog::ABPaths::SetBaseUrls(base, base, base);
    Archives().SetCurrentCache(dataFolder / Catalog::ABPaths::assetbundlesCacheFolder);

    SceneObject& object = SceneObject::Create("AnimationSystem");
    // Kept inactive while its components are added, so that they first become active as a complete
    // set.
    object.SetActive(false);
    system = AddCatalogueAnimationSystem(object);
    object.SetActive(true);

    modelHolder = SceneObject::Create("ModelHolder").GetTransform();
    SceneObject& target = modelHolder->Object().CreateChild("Stage").CreateChild("Target");
    SceneObject& displayerObject = SceneObject::Create("Displayer");
    // The displayer likewise gets its system and target parent before it becomes active.
    displayerObject.SetActive(false);
    displayer = displayerObject.AddComponent<AnimationDisplayer>();
    displayer->animSystem = system;
    displayer->targetParent = target.GetTransform();
    displayerObject.SetActive(true);
    system->OnAnimationFinished.Subscribe(owner, [this](const std::string& id) { finished.push_back(id); });
    AnimationDisplayer::Shared().OnAnimationActivated.Subscribe(
        owner, [this](const std::string& id) { activated.push_back(id); });
}

bool DemoPipelineTest::InitSystem() {
    bool ready = false;
    system->Init([&] { ready = true; });
    // The callback alone is not enough: the configuration must also have listed product 1001.
    return StepUntil([&] { return ready; }) && system->IsAnimationAvailable("1001");
}

bool DemoPipelineTest::StepWatching(const std::function<bool()>& condition, int minimumFrames) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // Gives up only when both limits are spent: with a minimum of 60, frame 60 reached after 2
    // seconds still leaves 118 seconds to wait.
    for (int frame = 0; (frame < minimumFrames || std::chrono::steady_clock::now() < deadline) && !condition();
         ++frame) {
        StepChecked(1);
    }
    return condition();
}

void DemoPipelineTest::StepChecked(int frames) {
    for (int frame = 0; frame < frames; ++frame) {
        Step();
        // Sampled after every frame and never reset, so a brief excess still shows at the test's
        // end.
        maxInstances = std::max(maxInstances, system->GetLoadedAnimationsCount());
        maxTemplates = std::max(maxTemplates, int(system->assetSystem->GetLoadedAnimations().size()));
    }
}

bool DemoPipelineTest::Showing(const std::string& id) const {
    SceneObject* model = system->GetLoadedAnimation(id);
    return model && model->ActiveInHierarchy() && displayer->CurrentAnimationGO() == model;
}

}  // namespace KIVO::Animation::Testing
