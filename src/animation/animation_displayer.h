#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "animation/animation_loading_queue.h"
#include "animation/animation_que.h"
#include "base/event.h"
#include "engine/scene/component.h"

namespace KIVO::App {
class LoadingIndicator;
}

namespace KIVO::Animation {

class AnimationSystem;
class SecondaryAnimationHandler;

/// The carousel through which the screens show building animations. In list mode the current id of a list is
/// loaded and played once, its neighbours are preloaded and everything else is unloaded, and the end of a play
/// moves on to the next id; in standalone mode one id is shown alone and replayed. Main thread only.
class AnimationDisplayer final : public Component {
public:
    struct Events {
        Event<const std::string&> OnAnimationStartedLoading;  ///< display of an id has begun
        Event<const std::string&> OnAnimationActivated;       ///< its model has been placed and shown
    };
    /// Shared by every displayer of the running engine.
    static Events& Shared();

    /// An offline list is used as given; an online one is filtered to the available ids.
    void SetList(const std::vector<int>* allAnimationsList, bool offlineAnimations);
    void DisplayAnimation(int animationId, bool offlineAnimations, bool isRightNavigation);
    void DisplayStandaloneAnimation(int animationId);
    void PlayNextAnimation();
    void PlayPreviousAnimation();
    void RetryUnloadedAnimation();
    void Enable(bool enable);
    void Show(bool show);
    void ShowComingSoonAnimation(bool show);
    void HideStandaloneAnimation();
    void UnloadCurrentStandaloneAnimation();
    void Reset();
    bool IsNewList(const std::vector<int>* animList) const;
    bool HasAvailableAnimations(const std::vector<int>& animList) const;
    bool IsStandaloneAnimation() const { return isStandaloneAnimation; }
    void SetIsStandaloneAnimation(bool value) { isStandaloneAnimation = value; }

    const std::string& CurrentAnimationId() const { return currentAnimationId; }
    const std::string& CurrentStandaloneAnimationId() const { return currentStandaloneAnimationId; }
    /// The carousel's list; null before the first list.
    const std::shared_ptr<std::vector<int>>& AnimationList() const { return animationList; }
    SceneObject* CurrentAnimationGO() const { return currentAnimationGO.Get(); }
    SceneObject* CurrentStandaloneAnimationGO() const { return currentStandaloneAnimationGO.Get(); }

    // Scene values.
    Ref<Transform> targetParent;  ///< the model goes under it; it and its parent show and hide with the displayer
    Ref<AnimationSystem> animSystem;
    Ref<App::LoadingIndicator> loadingIndicator;
    Ref<SceneObject> networkErrorIcon;
    Ref<SceneObject> comingSoonAnimation;
    Ref<SecondaryAnimationHandler> secondaryAnimationHandler;
    int animationsToPreloadFront = 2;
    int animationsToPreloadBack = 2;
    static constexpr float animScale = 33;  ///< uniform scale of a placed model

    // Internal steps, public for their tests.
    static int GetAnimIndexInList(int animId, const std::vector<int>* list);
    /// -1 for a missing list, and for an index that one wrap leaves outside the list.
    static int GetNextIndexInList(const std::vector<int>* list, int currentIndex, int step);
    static int GetPreviousIndexInList(const std::vector<int>* list, int currentIndex, int step);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PreloadAnimAndAdjacentAnimations(int currentAnimId, const std::vector<int>* list, bool offlineAnimations,
                                          bool isRightNavigation);
    void ActivateAnimation(SceneObject* anim, const std::string& animId);
    void OnAnimationLoadedHandler(const std::string& animationId, SceneObject* animGO);
    void SkipToPlayableAnimation();
    void OnAnimationFinishedHandler(const std::string& animId);
    void OnAnimationLoadProgressUpdate(const std::string& animId, float progress);
    /// Drops what a load that ended after the carousel moved on brought into memory.
    void OnRequestEnded(const std::string& animId, SceneObject* model);
    AnimationLoadedCallback RequestEnded();
    void HideWithSecondary(const std::string& animId);
    static void FireAnimationStartedLoading(const std::string& animId);
    static void FireAnimationActivatedEvent(const std::string& animId);
    void SaveToLoadedAnimsList(const std::vector<int>& animList);
    void ShowSecondary(const std::string& animId, bool show);
    void ShowLoadingIndicator(bool show);
    void ResetLoadingProgress();
    void ShowNetworkErrorIcon(bool show);
    std::string& ModeId() { return isStandaloneAnimation ? currentStandaloneAnimationId : currentAnimationId; }
    Ref<SceneObject>& ModeModel() { return isStandaloneAnimation ? currentStandaloneAnimationGO : currentAnimationGO; }

    bool isEnabled = false;
    bool isVisible = false;
    bool isStandaloneAnimation = false;
    std::string currentStandaloneAnimationId;
    std::string currentAnimationId;
    Ref<SceneObject> currentAnimationGO;
    Ref<SceneObject> currentStandaloneAnimationGO;
    std::shared_ptr<std::vector<int>> animationList;
    std::vector<int> latestAnimsListToLoad;
    bool isOfflineAnimationsList = false;
    SequentialAnimationQue animationQue;
    std::vector<std::string> listOfInstancedAnimationsToKeep;
    std::vector<std::string> listOfPrefabsAnimationsToKeep;
};

}  // namespace KIVO::Animation
