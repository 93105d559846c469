/*
 * Connects the animation system to the catalogue's own components. The two stages pass loading and
 * post-processing on to a catalogue component and hand its progress back, while the driver does
 * the same for static models. AddCatalogueAnimationSystem puts the whole set on one object and
 * links the parts, which share a single asset system and downloader.
 */
#include "animation/catalogue_stages.h"

#include "animation/animation_loading_queue.h"
#include "animation/animation_system.h"
#include "catalog_data/assets/ab_animation_loader.h"
#include "catalog_data/assets/ab_animation_loader_post_processor.h"
#include "catalog_data/assets/ab_asset_system.h"
#include "catalog_data/assets/ab_downloader.h"
#include "catalog_data/model/animation_hack_fixes.h"
#include "catalog_data/model/default_animation.h"
#include "catalog_data/model/model_builder.h"
#include "engine/scene/scene_object.h"

namespace KIVO::Animation {

namespace {
// The cast is unchecked, so the component must be one that DefaultAnimationDriver::Find returned;
// another type would be undefined behaviour.
Catalog::DefaultAnimation& Building(Component& building) {
    return static_cast<Catalog::DefaultAnimation&>(building);
}
}  // namespace

// A loader set beforehand is kept, otherwise the one on the same object is used. The stage's own
// callback is looked up at each report, so AnimationSystem may set or clear it after this has run.
void CatalogueLoaderStage::Awake() {
    if (!loader) loader = Object().GetComponent<Catalog::ABAnimationLoader>();
    if (!loader) return;
    Ref<CatalogueLoaderStage> self(this);
    loader->OnAnimationLoadProgressUpdate = [self](AnimationSystemComponent stage, const std::string& id, float p) {
        if (self && self->OnAnimationLoadProgressUpdate) self->OnAnimationLoadProgressUpdate(stage, id, p);
    };
}

// The id is taken by value so that it lives as long as the coroutine. Without a loader this ends
// at once, and GetLoadedAnimation then reports nothing found.
Routine CatalogueLoaderStage::LoadCo(std::string animId, bool offline, bool isPreloading) {
    if (Ref<Catalog::ABAnimationLoader> stage = loader) co_await stage->LoadCo(animId, offline, isPreloading);
}

// Found and instance are separate answers: for a real online load AnimationSystem needs only the
// first and makes the instance itself.
AnimationLoaderStage::Loaded CatalogueLoaderStage::GetLoadedAnimation() const {
    if (!loader) return {};
    const Catalog::ABAnimationLoader::Loaded& loaded = loader->GetLoadedAnimation();
    return {bool(loaded), loaded.instance};
}

void CataloguePostProcessorStage::Awake() {
    if (!postProcessor) postProcessor = Object().GetComponent<Catalog::ABAnimationLoaderPostProcessor>();
    if (!postProcessor) return;
    Ref<CataloguePostProcessorStage> self(this);
    postProcessor->OnAnimationPostProcessProgressUpdate = [self](AnimationSystemComponent stage, const std::string& id,
                                                                 float p) {
        if (self && self->OnAnimationPostProcessProgressUpdate)
            self->OnAnimationPostProcessProgressUpdate(stage, id, p);
    };
}

// Without a post-processor this ends at once and GetProcessedAnimation gives null, so
// AnimationSystem ends the load without a model.
Routine CataloguePostProcessorStage::PostProcessAnimationCo(Ref<SceneObject> instance) {
    if (Ref<Catalog::ABAnimationLoaderPostProcessor> stage = postProcessor) {
        co_await stage->PostProcessAnimationCo(instance);
    }
}

SceneObject* CataloguePostProcessorStage::GetProcessedAnimation() const {
    return postProcessor ? postProcessor->GetProcessedAnimation() : nullptr;
}

Component* DefaultAnimationDriver::Find(const SceneObject& model, bool includeDescendants) const {
    if (!includeDescendants) return model.GetComponent<Catalog::DefaultAnimation>();
    return model.GetComponentInChildren<Catalog::DefaultAnimation>(true);
}

void DefaultAnimationDriver::Initialize(Component& building, const std::string& animId, bool looping) {
    Building(building).Initialize(animId, looping);
}

void DefaultAnimationDriver::StopAnimation(Component& building) {
    Building(building).StopAnimation();
}

// Unsubscribing first keeps one handler per owner, so hooking the same building twice does not
// report its end twice. The owner is moved only after that use.
void DefaultAnimationDriver::SubscribeComplete(Component& building, Owner owner, std::function<void()> handler) {
    auto& complete = Building(building).OnAnimationComplete;
    complete.Unsubscribe(owner);
    complete.Subscribe(std::move(owner), [handler = std::move(handler)](const std::string&) { handler(); });
}

void DefaultAnimationDriver::UnsubscribeComplete(Component& building, const Owner& owner) {
    Building(building).OnAnimationComplete.Unsubscribe(owner);
}

void DefaultAnimationDriver::AssignCenterPivot(Component& building, const std::string& animId) {
    Building(building).AssignCenterPivot(animId);
}

Transform* DefaultAnimationDriver::GetCenterPivot(Component& building) {
    return Building(building).GetCenterPivot();
}

void DefaultAnimationDriver::FixAnimation(SceneObject& model) {
    Catalog::AnimationHackFixes::Instance().FixAnimation(model);
}

AnimationSystem& AddCatalogueAnimationSystem(SceneObject& object) {
    Catalog::RegisterTemplateComponents();
    // LoadCo finds static models through this driver; without it, a model that has no Animator
    // would be dropped as unplayable.
    SetStaticModels(std::make_shared<DefaultAnimationDriver>());
    auto& assets = object.AddComponent<Catalog::ABAssetSystem>();
    auto& downloader = object.AddComponent<Catalog::ABDownloader>();
    downloader.assetSystem = assets;
    // Added before its stage, so that the stage's Awake can find it on the object even if it runs
    // before the field below is set. The post-processor follows the same order.
    auto& catalogueLoader = object.AddComponent<Catalog::ABAnimationLoader>();
    catalogueLoader.abDownloader = downloader;
    catalogueLoader.assetSystem = assets;
    auto& loaderStage = object.AddComponent<CatalogueLoaderStage>();
    loaderStage.loader = catalogueLoader;
    auto& processor = object.AddComponent<Catalog::ABAnimationLoaderPostProcessor>();
    auto& processorStage = object.AddComponent<CataloguePostProcessorStage>();
    processorStage.postProcessor = processor;
    auto& system = object.AddComponent<AnimationSystem>();
    system.animationLoader = loaderStage;
    system.animationPostProcessor = processorStage;
    system.assetSystem = assets;
    system.abDownloader = downloader;
    system.animLoadingQueue = object.AddComponent<AnimationLoadingQueue>();
    return system;
}

}  // namespace KIVO::Animation
