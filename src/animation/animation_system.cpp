/*
 * Loads one model at a time in the coroutine LoadCo and holds other requests in a queue meanwhile.
 * LoadAsync answers a request from a listed instance, queues it, refuses it or starts LoadCo,
 * which runs the loader stage and then the post-processor, lists the model and reports it. A load
 * that runs to its end goes through FinishCurrentLoading, which clears the current id and lets
 * TakeNextRequests go on with the queue. An unload during a load sets loadSpoilt, which LoadCo
 * checks after its waits.
 */
#include "animation/animation_system.h"

#include <algorithm>

#include <fmt/format.h>

#include "app_support/device_type_provider.h"
#include "base/log.h"
#include "catalog_data/assets/ab_asset_system.h"
#include "catalog_data/assets/ab_downloader.h"
#include "catalog_data/model/animation_hack_fixes.h"
#include "engine/animator/animator.h"
#include "engine/host/host.h"
#include "engine/scene/scene_object.h"

namespace KIVO::Animation {

Catalog::ABAssetSystem& AnimationSystem::Assets() {
    if (!assetSystem) assetSystem = &Catalog::ABAssetSystem::Instance();
    return *assetSystem;
}

void AnimationSystem::OnEnable() {
    const auto forward = [self = Ref<AnimationSystem>(this)](AnimationSystemComponent stage, const std::string& id,
                                                             float progress) {
        if (self) self->OnAnimationSystemComponentProgressUpdate(stage, id, progress);
    };
    if (animationLoader) animationLoader->OnAnimationLoadProgressUpdate = forward;
    if (animationPostProcessor) animationPostProcessor->OnAnimationPostProcessProgressUpdate = forward;
}

void AnimationSystem::OnDisable() {
    if (animationLoader) animationLoader->OnAnimationLoadProgressUpdate = {};
    if (animationPostProcessor) animationPostProcessor->OnAnimationPostProcessProgressUpdate = {};
    // A deactivated object ends the load routine; without this the queue would wait for its end for ever.
    if (!Object().ActiveInHierarchy() && !animationCurrentlyLoading.empty()) {
        // The id is cleared along with the status, because a new load needs both Ready and an
        // empty id. Queued requests stay until something next drains the queue.
        systemStatus = AnimationSystemStatus::Ready;
        currentLoadingType = LoadingType::None;
        animationCurrentlyLoading.clear();
    }
}

// Each step runs in the callback of the one before, so the caller's callback finds the list
// already set. Without a downloader it is still called, but the status stays as it was.
void AnimationSystem::Init(std::function<void()> onCompleteCallback) {
    Ref<AnimationSystem> self(this);
    Assets().Init([self, onCompleteCallback] {
        if (!self) return;
        if (!self->abDownloader) {
            Log::Error("The animation system has no downloader");
            if (onCompleteCallback) onCompleteCallback();
            return;
        }
        self->abDownloader->DownloadAppConfig(
            [self, onCompleteCallback](std::shared_ptr<Catalog::CatalogueAppConfig> config) {
                if (!self) return;
                Catalog::CatalogueAppConfigManager::SetAppConfig(std::move(config));
                self->SetupAvailableAnimationsList(Catalog::CatalogueAppConfigManager::GetAvailableAnimations());
                if (onCompleteCallback) onCompleteCallback();
            });
    });
}

void AnimationSystem::SetupAvailableAnimationsList(
    const std::optional<std::vector<std::shared_ptr<Catalog::AnimInfo>>>& list) {
    const SystemInfo system = CurrentHost().System();
    Log::Info("System info: " + fmt::format("CPU cores: {0}, frequency: {1}, memory: {2}", system.processorCount,
                                            system.processorMegahertz, system.memoryMegabytes));
    // No list differs from an empty one: here the status and the queue stay untouched, while an
    // empty list goes on below.
    if (!list) {
        availableAnimations.clear();
        return;
    }
    const std::vector<std::string> heavyAnimations = Catalog::HeavyAnimationIds();
    std::vector<std::shared_ptr<Catalog::AnimInfo>> kept;
    for (const auto& entry : *list) {
        if (!entry) continue;
        const bool heavy = std::ranges::find(heavyAnimations, entry->id) != heavyAnimations.end();
        if (!heavy || App::Utils::IsHighEndDevice()) kept.push_back(entry);
    }
    systemStatus = AnimationSystemStatus::Ready;
    lastOpResult = Result::Success;
    availableAnimations = std::move(kept);
    TakeNextRequests();  // requests made before the system was ready
}

AnimationSystem::Result AnimationSystem::InitReady() {
    systemStatus = AnimationSystemStatus::Ready;
    lastOpResult = Result::Success;
    TakeNextRequests();
    return Result::Success;
}

// An id that is listed or already loading is not queued, and CanLoadAsync then gives the reason.
// The exception is a real request during a preload of the same id: with "12" preloading, a real
// "12" returns true and a second preload of "12" false. Before initialization an empty id returns
// false, as it equals the empty current id.
bool AnimationSystem::ShouldAddToQueue(const std::string& animId, bool isPreloading) const {
    // The status is Ready again while a finished load's event and callback run; a request made from them waits
    // for the load to be finished, so that only one load routine ever runs.
    if (systemStatus == AnimationSystemStatus::Ready && animationCurrentlyLoading.empty()) return false;
    if (IsAnimationInstanceLoaded(animId)) return false;
    if (animId != animationCurrentlyLoading) return true;
    return currentLoadingType == LoadingType::Preloading && !isPreloading;
}

// The first matching reason wins, so the order of the checks decides which error is reported. A
// request that passes leaves lastOpResult as it was.
bool AnimationSystem::CanLoadAsync(const std::string& animId, bool /*isPreloading*/) {
    std::optional<Result> refusal;
    if (animId.empty()) {
        refusal = Result::Error_InvalidAnimationId;
    } else if (systemStatus == AnimationSystemStatus::NotInitialized) {
        refusal = Result::Error_NotInitialized;
    } else if (IsAnimationInstanceLoaded(animId)) {
        refusal = Result::Error_AnimationAlreadyLoaded;
    } else if (animId == animationCurrentlyLoading) {
        refusal = Result::Error_SameAnimationIdIsAlreadyLoading;
    } else if (animLoadingQueue && animLoadingQueue->IsAnimationInQueue(animId)) {
        refusal = Result::Error_AnimationAlreadyInQueue;
    }
    if (!refusal) return true;
    lastOpResult = *refusal;
    return false;
}

void AnimationSystem::LoadAsync(const std::string& animationId, bool offlineAnimation, bool isPreloading,
                                bool isRightNavigation, bool addInFrontOfQueue,
                                AnimationLoadedCallback onAnimationLoadCompleteCallback) {
    // A repeat of the running load is dropped and its callback is not called. A real request
    // during a preload of the same id is no repeat and goes on to the queue. Once the load is
    // spoilt, the last real repeat is kept for EndSpoiltLoad.
    if (!animationCurrentlyLoading.empty() && animationId == animationCurrentlyLoading &&
        (isPreloading || currentLoadingType != LoadingType::Preloading)) {
        if (loadSpoilt && !isPreloading) {
            repeatedRequest = AnimationLoadInfo{animationId, offlineAnimation, false, isRightNavigation,
                                                std::move(onAnimationLoadCompleteCallback)};
        }
        return;
    }
    // A listed instance answers a real request at once, so the callback may run before LoadAsync
    // returns. A preload skips this and is refused further down.
    if (!isPreloading) {
        if (SceneObject* instance = GetLoadedAnimation(animationId)) {
            OnAnimationLoaded.Raise(animationId, instance);
            if (onAnimationLoadCompleteCallback) onAnimationLoadCompleteCallback(animationId, instance);
            return;
        }
    }
    if (ShouldAddToQueue(animationId, isPreloading)) {
        if (!animLoadingQueue) animLoadingQueue = &Object().GetOrAddComponent<AnimationLoadingQueue>();
        if (addInFrontOfQueue) {
            animLoadingQueue->AddInFront(animationId, offlineAnimation, isPreloading, isRightNavigation,
                                         std::move(onAnimationLoadCompleteCallback));
        } else {
            animLoadingQueue->Add(animationId, offlineAnimation, isPreloading, isRightNavigation,
                                  std::move(onAnimationLoadCompleteCallback));
        }
        return;
    }
    if (!CanLoadAsync(animationId, isPreloading)) return;
    StartRoutine(LoadCo(AnimationLoadInfo{animationId, offlineAnimation, isPreloading, isRightNavigation,
                                          std::move(onAnimationLoadCompleteCallback)}));
}

void AnimationSystem::ClearLoadingQueue() {
    if (animLoadingQueue) animLoadingQueue->Clear();
}

void AnimationSystem::Deliver(const AnimationLoadInfo& info, SceneObject* model) const {
    if (info.onAnimationLoadedCallback) info.onAnimationLoadedCallback(info.animationId, model);
}

Routine AnimationSystem::LoadCo(AnimationLoadInfo info) {
    const std::string id = info.animationId;
    if (!CanLoadAsync(id, info.isPreloading)) {
        Deliver(info, nullptr);
        co_return;
    }
    // Set before the first wait, so that requests arriving during the load are queued or seen as
    // repeats. The marks left by the previous load go too.
    animationCurrentlyLoading = id;
    currentLoadingType = info.isPreloading ? LoadingType::Preloading : LoadingType::Loading;
    prefabWasAlreadyLoaded = false;
    loadSpoilt = false;
    repeatedRequest.reset();
    systemStatus = AnimationSystemStatus::Loading;

    bool found = false;
    Ref<SceneObject> loaded;
    if (Ref<AnimationLoaderStage> loader = animationLoader) {
        // This must be asked before the loader runs, since afterwards the template may be there
        // because of this very load. Progress reporting depends on the answer.
        if (!info.isPreloading && Assets().GetLoadedAnimationPrefab(id)) prefabWasAlreadyLoaded = true;
        try {
            co_await loader->LoadCo(id, info.offlineAnimation, info.isPreloading);
        } catch (const std::exception& error) {
            Log::Error("Loading animation " + id + " failed: " + error.what());
        }
        if (loader) {
            const AnimationLoaderStage::Loaded result = loader->GetLoadedAnimation();
            found = result.found;
            loaded = result.instance;
        }
    }
    // Checked before the result, because an unload may have taken parts away even when the loader
    // says the animation was found.
    if (loadSpoilt) {
        EndSpoiltLoad(info);
        co_return;
    }
    if (!found) {
        OnAnimationLoaded.Raise(id, nullptr);
        systemStatus = AnimationSystemStatus::Ready;
        lastOpResult = Result::Error_AnimationCouldNotBeLoaded;
        Deliver(info, nullptr);
        // Last, after the event and the callback: a request made from them is queued and does not
        // start a load inside this one.
        FinishCurrentLoading();
        co_return;
    }

    if (!info.isPreloading && !info.offlineAnimation) {
        // The template is in memory: make the instance, then bind its meshes and materials.
        loaded = Assets().GetInstancedAnimation(id);
        if (Ref<PostProcessorStage> processor = animationPostProcessor; processor && loaded) {
            systemStatus = AnimationSystemStatus::PostProcessing;
            try {
                co_await processor->PostProcessAnimationCo(loaded);
            } catch (const std::exception& error) {
                Log::Error("Post-processing animation " + id + " failed: " + error.what());
            }
            // The instance may have been unloaded meanwhile; then there is nothing to list.
            loaded = processor && loaded ? processor->GetProcessedAnimation() : nullptr;
        }
    }
    co_await NextFrame();
    systemStatus = AnimationSystemStatus::Ready;

    // Checked again, because an unload can also come during post-processing or the frame just
    // waited.
    if (loadSpoilt) {
        EndSpoiltLoad(info);
        co_return;
    }
    // An online preload ends here even when it worked: no instance is made for it, so none is
    // listed and its callback gets null.
    if (!loaded || (info.isPreloading && !info.offlineAnimation)) {
        lastOpResult = Result::Error_AnimationCouldNotBeLoaded;
        Deliver(info, nullptr);
        FinishCurrentLoading();
        co_return;
    }
    SceneObject& model = *loaded;
    const bool animated = model.GetComponent<Animator>() != nullptr;
    const bool building = !animated && StaticModels() && StaticModels()->Find(model, true);
    if (animated || building) {
        // The list follows the direction of navigation: from [A], loading B to the right gives [A,
        // B], otherwise [B, A]. The model is listed before it is reported, so that handlers can
        // already find it.
        if (info.isRightNavigation) {
            animationsInstancesLoaded.push_back(loaded);
        } else {
            animationsInstancesLoaded.insert(animationsInstancesLoaded.begin(), loaded);
        }
        OnAnimationLoaded.Raise(id, &model);
        // Read from the Ref again, since a handler of the event may have unloaded the model; the
        // callback then gets null.
        Deliver(info, loaded.Get());
        lastOpResult = Result::Success;
    } else {
        // Nothing would ever report its end: it is dropped and, like an id that answered 404, not asked for again,
        // so that the screen goes on.
        Log::Error("Animation " + id + " cannot be played: its template has neither a clip nor a default animation");
        lastOpResult = Result::Error_InvalidAnimationFile;
        unplayableAnimations.insert(id);
        if (abDownloader) abDownloader->AddNotAvailableOnServerAnimation(id);
        Assets().UnloadAnimation(id);
        OnAnimationLoaded.Raise(id, nullptr);
        Deliver(info, nullptr);
    }
    FinishCurrentLoading();
}

bool AnimationSystem::IsKnownUnplayable(const std::string& animId) const {
    return unplayableAnimations.contains(animId) ||
           (abDownloader && abDownloader->IsAnimationNotAvailableOnServer(animId));
}

// Only marks the load; LoadCo acts on the mark after its current wait. A repeat kept since an
// earlier unload is given up as well.
void AnimationSystem::NoteUnloadDuringLoad(const std::string& animId) {
    if (animationCurrentlyLoading.empty() || (!animId.empty() && animId != animationCurrentlyLoading)) return;
    loadSpoilt = true;
    repeatedRequest.reset();
}

void AnimationSystem::EndSpoiltLoad(const AnimationLoadInfo& info) {
    const std::string id = info.animationId;
    // Its instance was never listed, so nobody holds it; a template without all its archives must not be instanced.
    Assets().UnloadAnimation(id);
    systemStatus = AnimationSystemStatus::Ready;
    lastOpResult = Result::Error_AnimationCouldNotBeLoaded;
    // The id and loadSpoilt are still set during this callback, so a caller that asks for the same
    // id again from here is kept in repeatedRequest and not dropped as a repeat.
    Deliver(info, nullptr);
    // Asked for again after the unload: that request is the next load.
    if (repeatedRequest && animLoadingQueue) {
        // Other entries for the id leave the queue before the retry goes in front: one left behind
        // would make CanLoadAsync refuse the retry as already queued.
        AnimationLoadInfo again = std::move(*repeatedRequest);
        again.isRetry = true;
        while (animLoadingQueue->IsAnimationInQueue(id)) animLoadingQueue->Remove(id);
        animLoadingQueue->animationsToLoad.push_front(std::move(again));
    }
    repeatedRequest.reset();
    loadSpoilt = false;
    FinishCurrentLoading();
}

void AnimationSystem::FinishCurrentLoading() {
    currentLoadingType = LoadingType::None;
    animationCurrentlyLoading.clear();
    TakeNextRequests();
}

// `draining` turns away nested calls, as answering a request can lead back here; the outer loop
// then goes on. With A listed and B not, A is answered at once, B starts a load, and the loop ends
// because LoadCo has set the id.
void AnimationSystem::TakeNextRequests() {
    if (draining || !animLoadingQueue) return;
    draining = true;
    // A request that is refused or answered from a listed instance starts no load: take the next one, so that no
    // request waits for a load that nobody starts.
    while (systemStatus == AnimationSystemStatus::Ready && animationCurrentlyLoading.empty() && animLoadingQueue &&
           animLoadingQueue->GetItemsCount() > 0) {
        std::optional<AnimationLoadInfo> next = animLoadingQueue->GetNext();
        // Started directly, a retry keeps its isRetry mark, which LoadAsync does not pass on. If
        // it is refused, LoadAsync can still answer it from a listed instance.
        if (next->isRetry && CanLoadAsync(next->animationId)) {
            StartRoutine(LoadCo(std::move(*next)));
            continue;
        }
        LoadAsync(next->animationId, next->offlineAnimation, next->isPreloading, next->isRightNavigation, false,
                  std::move(next->onAnimationLoadedCallback));
    }
    draining = false;
}

void AnimationSystem::OnAnimationSystemComponentProgressUpdate(AnimationSystemComponent component,
                                                               const std::string& animId, float progress) {
    // With a template to load, 0.4 from the loader gives 0.75 * 0.4 = 0.3, and 0.4 from the
    // post-processor gives 0.75 + 0.25 * 0.4 = 0.85. With the template already in memory the
    // loader counts as 0 and the post-processor's 0.4 stays 0.4.
    float value = 0;
    if (prefabWasAlreadyLoaded) {
        value = component == AnimationSystemComponent::PostProcessor ? progress : 0;
    } else if (component == AnimationSystemComponent::AnimationLoader) {
        value = loadingPercentOfTotalProgress * progress;
    } else {
        value = loadingPercentOfTotalProgress + (1 - loadingPercentOfTotalProgress) * progress;
    }
    OnAnimationLoadProgressUpdate.Raise(animId, value);
}

}  // namespace KIVO::Animation
