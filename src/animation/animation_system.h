#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "animation/animation_loading_queue.h"
#include "animation/animation_types.h"
#include "animation/load_stages.h"
#include "base/event.h"
#include "catalog_data/assets/catalogue_app_config.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/scene/component.h"

namespace KIVO {
class Animator;
class AudioClip;
}  // namespace KIVO

namespace KIVO::Catalog {
class ABAssetSystem;
class ABDownloader;
}  // namespace KIVO::Catalog

namespace KIVO::Animation {

/// Turns product ids into loaded, post-processed models, one load at a time with a queue of pending requests, and
/// plays, pauses, shows, hides and unloads them by id. The instances belong to the asset system; this list only
/// names them and forgets each before the asset system destroys it. Main thread only.
class AnimationSystem final : public Component {
public:
    using Result = Animation::Result;

    /// Prepares the asset system, fetches the catalogue app configuration and builds the available list; calls back
    /// also when the download failed. The system becomes ready then and starts the requests that waited.
    void Init(std::function<void()> onCompleteCallback);
    /// Admission of a real or preload request; see `CanLoadAsync`.
    void LoadAsync(const std::string& animationId, bool offlineAnimation, bool isPreloading, bool isRightNavigation,
                   bool addInFrontOfQueue, AnimationLoadedCallback onAnimationLoadCompleteCallback = {});
    /// Sets `lastOpResult` when it refuses.
    bool CanLoadAsync(const std::string& animId, bool isPreloading = false);
    void ClearLoadingQueue();
    void OnAnimationSystemComponentProgressUpdate(AnimationSystemComponent component, const std::string& animId,
                                                  float progress);

    // Playback, by id.
    Result Play(const std::string& animId, bool looping);
    Result Pause(const std::string& animId);
    Result Resume(const std::string& animId);
    Result Stop(const std::string& animId);
    Result Show(const std::string& animId);
    Result Hide(const std::string& animId);
    Result SetPosition(const std::string& animId, Vec3 position);

    // Unloading.
    void UnloadAnim(const std::string& animId);
    void UnloadOtherAnimations(const std::vector<std::string>& listOfInstancedAnimationsToKeep,
                               const std::vector<std::string>& listOfPrefabsAnimationsToKeep);
    void UnloadAll();

    // Queries.
    SceneObject* GetLoadedAnimation(const std::string& animId) const;
    bool IsPlaying(const std::string& animId) const;
    const std::vector<std::shared_ptr<Catalog::AnimInfo>>& GetAvailableAnimations() const {
        return availableAnimations;
    }
    /// The given numbers that are available, in order and without repeats; nothing for nothing.
    std::optional<std::vector<int>> GetAvailableAnimations(const std::vector<int>* bulkAnimationsList) const;
    bool IsAnimationAvailable(const std::string& animId) const;
    bool IsStaticModel(const std::string& animId) const;
    /// The heavy ids are the packaged product data's (`Catalog::HeavyAnimationIds`).
    static bool AnimListContainsOnlyHeavyAnimations(const std::vector<int>* animList);
    bool IsAnimationInstanceLoaded(const std::string& animId) const { return GetLoadedAnimation(animId) != nullptr; }
    /// Whether the id is known to give nothing to show for the rest of the run: its descriptor answered 404, or
    /// its template has neither a clip nor a default animation to play.
    bool IsKnownUnplayable(const std::string& animId) const;
    bool IsAnimationPrefabLoaded(const std::string& animId) const;
    bool IsCurrentlyLoadingAnAnimation() const;
    int GetLoadedAnimationsCount() const;
    int GetLoadedAndLoadingAnimationsCount() const;
    int GetLoadedLoadingAndQueuedAnimationsCount() const;
    bool HasRetrievedAvailableAnimationsList() const { return !availableAnimations.empty(); }
    bool IsInitialized() const;
    Result InitReady();
    Result SetResult(Result result) { return lastOpResult = result; }
    void UpdateLoadingProgress(const std::string& animId, float progress) {
        OnAnimationLoadProgressUpdate.Raise(animId, progress);
    }

    AnimationSystemStatus SystemStatus() const { return systemStatus; }
    Result LastOpResult() const { return lastOpResult; }
    const std::string& AnimationCurrentlyLoading() const { return animationCurrentlyLoading; }
    /// The loaded instances, by name.
    std::vector<std::string> LoadedInstanceIds() const;

    /// Builds the available list from a configuration's entries: heavy ones (`Catalog::HeavyAnimationIds`) only on a
    /// high-end device. Nothing
    /// empties the list. Makes the system ready.
    void SetupAvailableAnimationsList(const std::optional<std::vector<std::shared_ptr<Catalog::AnimInfo>>>& list);

    // Scene values.
    Ref<AnimationLoaderStage> animationLoader;
    Ref<PostProcessorStage> animationPostProcessor;
    Ref<Catalog::ABAssetSystem> assetSystem;
    Ref<AnimationLoadingQueue> animLoadingQueue;
    Ref<Catalog::ABDownloader> abDownloader;
    std::shared_ptr<AudioClip> staticModelsSound;
    bool changePitch = false;

    Event<const std::string&, SceneObject*> OnAnimationLoaded;
    Event<const std::string&> OnAnimationFinished;
    Event<const std::string&, float> OnAnimationLoadProgressUpdate;

    static constexpr float loadingPercentOfTotalProgress = 0.75f;  ///< the loader stage's share of the progress

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool ShouldAddToQueue(const std::string& animId, bool isPreloading) const;
    Routine LoadCo(AnimationLoadInfo info);
    void FinishCurrentLoading();
    /// Takes queued requests until one starts a load or the queue is empty.
    void TakeNextRequests();
    void Deliver(const AnimationLoadInfo& info, SceneObject* model) const;
    /// Notes that the system is about to unload the animation being loaded (all of them for an empty id). Whoever
    /// unloads an animation has given up the requests for it made before: the one being loaded ends without a model.
    void NoteUnloadDuringLoad(const std::string& animId);
    /// Ends a load that something was unloaded under: what it brought may lack archives or meshes, so it goes, and
    /// only a real request made after the unload loads the animation afresh.
    void EndSpoiltLoad(const AnimationLoadInfo& info);
    Routine AnimationPlayingMonitor(Ref<Animator> animator, std::string animId);
    void HookCompletion(Component& building, const std::string& animId);
    void UnhookCompletion(Component& building);
    Catalog::ABAssetSystem& Assets();
    void Forget(const std::string& animId);

    std::vector<Ref<SceneObject>> animationsInstancesLoaded;
    std::vector<std::shared_ptr<Catalog::AnimInfo>> availableAnimations;
    AnimationSystemStatus systemStatus = AnimationSystemStatus::NotInitialized;
    Result lastOpResult = Result::None;
    /// Ids whose template could not be played, for the rest of the run.
    std::set<std::string> unplayableAnimations;
    RoutineHandle currentPlayingMonitor;
    std::string animationCurrentlyLoading;
    LoadingType currentLoadingType = LoadingType::None;
    bool prefabWasAlreadyLoaded = false;
    bool draining = false;  ///< `TakeNextRequests` is running
    /// The load in progress had its template, archives or instance unloaded under it.
    bool loadSpoilt = false;
    /// The last real request for the id being loaded that came after it was spoilt, and was ignored as a repeat.
    std::optional<AnimationLoadInfo> repeatedRequest;
};

}  // namespace KIVO::Animation
