/*
 * Shows one animated model at a time under a target transform, taken either from a carousel list
 * or as a standalone animation. SetList fills the queue, and DisplayAnimation hides the old model
 * and requests the new one together with its neighbours. The result comes back through the
 * animation system's events: OnAnimationLoadedHandler drops what is not wanted now and passes the
 * rest to ActivateAnimation, and the end of a clip moves the queue on. The flag
 * isStandaloneAnimation decides which mode those events serve, so it is set before a load is
 * requested. The animation system must be set before anything is displayed.
 */
#include "animation/animation_displayer.h"

#include <algorithm>
#include <charconv>

#include "animation/animation_system.h"
#include "animation/load_stages.h"
#include "animation/secondary_animation_handler.h"
#include "app_support/device_type_provider.h"
#include "app_support/loading_indicator.h"
#include "base/log.h"
#include "engine/engine_local.h"
#include "engine/scene/scene_object.h"

namespace KIVO::Animation {

namespace {
// The whole text has to be one number that fits an int: "12" gives 12, while "12a", an empty text
// and an overflowing number give nothing.
std::optional<int> ParseId(const std::string& text) {
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

bool ListIsEmpty(const std::vector<int>* list) {
    return !list || list->empty();
}
}  // namespace

// The two Fire functions raise their events on this shared object, so listeners subscribe here and
// not on a single displayer.
AnimationDisplayer::Events& AnimationDisplayer::Shared() {
    return EngineLocal<Events>();
}

void AnimationDisplayer::FireAnimationStartedLoading(const std::string& animId) {
    Shared().OnAnimationStartedLoading.Raise(animId);
}

void AnimationDisplayer::FireAnimationActivatedEvent(const std::string& animId) {
    Shared().OnAnimationActivated.Raise(animId);
}

// Remembers the list that the queue was last filled from; SetList compares against it to tell a
// new list from the same one.
void AnimationDisplayer::SaveToLoadedAnimsList(const std::vector<int>& animList) {
    latestAnimsListToLoad.clear();
    latestAnimsListToLoad.insert(latestAnimsListToLoad.end(), animList.begin(), animList.end());
}

void AnimationDisplayer::Awake() {
    if (comingSoonAnimation) comingSoonAnimation->SetActive(false);
    // Until Enable(true) is called, a model that finishes loading is shown but paused.
    isEnabled = false;
}

// OnDisable must undo each of these subscriptions. While they are gone, a load that ends reaches
// no handler here, so its model is not activated.
void AnimationDisplayer::OnEnable() {
    if (!animSystem) return;
    animSystem->OnAnimationLoaded.Subscribe(this, &AnimationDisplayer::OnAnimationLoadedHandler);
    animSystem->OnAnimationFinished.Subscribe(this, &AnimationDisplayer::OnAnimationFinishedHandler);
    animSystem->OnAnimationLoadProgressUpdate.Subscribe(this, &AnimationDisplayer::OnAnimationLoadProgressUpdate);
}

void AnimationDisplayer::OnDisable() {
    if (!animSystem) return;
    animSystem->OnAnimationLoaded.Unsubscribe(this);
    animSystem->OnAnimationFinished.Unsubscribe(this);
    animSystem->OnAnimationLoadProgressUpdate.Unsubscribe(this);
}

void AnimationDisplayer::ShowSecondary(const std::string& animId, bool show) {
    if (secondaryAnimationHandler) secondaryAnimationHandler->ShowCameraFacingSecondaryAnimation(animId, show);
}

void AnimationDisplayer::HideWithSecondary(const std::string& animId) {
    animSystem->Hide(animId);
    ShowSecondary(animId, false);
}

void AnimationDisplayer::ShowLoadingIndicator(bool show) {
    if (loadingIndicator) loadingIndicator->Show(show);
}

void AnimationDisplayer::ResetLoadingProgress() {
    if (loadingIndicator) loadingIndicator->ResetProgress();
}

void AnimationDisplayer::ShowNetworkErrorIcon(bool show) {
    if (networkErrorIcon) networkErrorIcon->SetActive(show);
}

// An offline list is taken as it is; any other is first reduced by the animation system to what is
// available. Null and empty results both clear the carousel.
void AnimationDisplayer::SetList(const std::vector<int>* allAnimationsList, bool offlineAnimations) {
    isOfflineAnimationsList = offlineAnimations;
    std::optional<std::vector<int>> list;
    if (offlineAnimations) {
        if (allAnimationsList) list = *allAnimationsList;
    } else {
        list = animSystem->GetAvailableAnimations(allAnimationsList);
    }
    animationList = list ? std::make_shared<std::vector<int>>(std::move(*list)) : nullptr;

    if (ListIsEmpty(animationList.get())) {
        HideWithSecondary(currentAnimationId);
        ShowLoadingIndicator(false);
        currentAnimationId.clear();
        // The placeholder needs a list to stand for. On a device that is not high-end it stays
        // away if the list holds heavy animations alone.
        if (allAnimationsList && (App::Utils::IsHighEndDevice() ||
                                  !AnimationSystem::AnimListContainsOnlyHeavyAnimations(allAnimationsList))) {
            ShowComingSoonAnimation(true);
        }
        HideStandaloneAnimation();
        return;
    }
    // Setting an equal list again leaves the queue and the loaded models alone, so the carousel
    // goes on where it was: with 3, 5, 8 and the queue at 5, it displays 5 again and not 3.
    if (*animationList != latestAnimsListToLoad) {
        animationQue.ResetIndex();
        animationQue.ResetList();
        animationQue.SetList(animationList);
        animSystem->UnloadAll();
        SaveToLoadedAnimsList(*animationList);
    }
    ShowComingSoonAnimation(false);
    ResetLoadingProgress();
    ShowLoadingIndicator(true);
    DisplayAnimation(animationQue.GetCurrentAnimation(), offlineAnimations, true);
}

// Switches to carousel mode, even for -1, which otherwise means that there is nothing to display.
// The model itself arrives later through OnAnimationLoadedHandler; until then the loading
// indicator stands in.
void AnimationDisplayer::DisplayAnimation(int animationId, bool offlineAnimations, bool isRightNavigation) {
    isStandaloneAnimation = false;
    if (animationId == -1) return;
    if (!currentAnimationId.empty()) HideWithSecondary(currentAnimationId);
    if (!currentStandaloneAnimationId.empty()) HideWithSecondary(currentStandaloneAnimationId);
    currentAnimationId = std::to_string(animationId);
    FireAnimationStartedLoading(currentAnimationId);
    // A null model marks the product as not yet loaded, which RetryUnloadedAnimation relies on.
    currentAnimationGO = nullptr;
    ShowNetworkErrorIcon(false);
    ResetLoadingProgress();
    ShowLoadingIndicator(true);
    if (secondaryAnimationHandler) secondaryAnimationHandler->PrepareCameraFacingSecondaryAnimation(currentAnimationId);
    PreloadAnimAndAdjacentAnimations(animationId, animationList.get(), offlineAnimations, isRightNavigation);
}

// Searches from the back, so a repeated id gives its last place: 4 in the list 4, 7, 4 is found at
// index 2. A missing id gives -1.
int AnimationDisplayer::GetAnimIndexInList(int animId, const std::vector<int>* list) {
    if (ListIsEmpty(list)) return -1;
    for (int i = static_cast<int>(list->size()) - 1; i >= 0; --i) {
        if ((*list)[i] == animId) return i;
    }
    return -1;
}

// Wraps past the end once at most. In a list of 3, one step from index 2 gives 0, but five steps
// give 7 - 3 = 4, still outside, and so -1.
int AnimationDisplayer::GetNextIndexInList(const std::vector<int>* list, int currentIndex, int step) {
    if (!list) return -1;
    const int size = static_cast<int>(list->size());
    int index = currentIndex + step;
    if (index >= size) index -= size;
    return index >= 0 && index < size ? index : -1;
}

// The mirror of GetNextIndexInList: in a list of 3, one step back from index 0 gives 2, and four
// steps give -4 + 3 = -1, which means none.
int AnimationDisplayer::GetPreviousIndexInList(const std::vector<int>* list, int currentIndex, int step) {
    if (ListIsEmpty(list)) return -1;
    const int size = static_cast<int>(list->size());
    int index = currentIndex - step;
    if (index < 0) index += size;
    return index >= 0 && index < size ? index : -1;
}

// Requests the current product first, then the neighbours ahead, then those behind. An id that is
// not in the list loads nothing.
void AnimationDisplayer::PreloadAnimAndAdjacentAnimations(int currentAnimId, const std::vector<int>* list,
                                                          bool offlineAnimations, bool isRightNavigation) {
    const int currentIndex = GetAnimIndexInList(currentAnimId, list);
    if (currentIndex == -1) return;
    const std::string current = std::to_string(currentAnimId);
    // A single product has no neighbours, so the keep lists are not refreshed here; OnRequestEnded
    // therefore ignores them for such a list.
    if (list->size() == 1) {
        animSystem->LoadAsync(current, offlineAnimations, false, isRightNavigation, false, RequestEnded());
        return;
    }
    // Two levels of keeping: an instance for the current product alone, templates for its
    // neighbours too.
    listOfInstancedAnimationsToKeep = {current};
    listOfPrefabsAnimationsToKeep = {current};
    // Must come before the new requests, or it would drop them along with those left over from the
    // previous product.
    animSystem->ClearLoadingQueue();
    const AnimationLoadedCallback ended = RequestEnded();
    animSystem->LoadAsync(current, offlineAnimations, false, isRightNavigation, false, ended);
    // A neighbour that one wrap leads back to the current product is kept but not preloaded: while another load
    // runs, the current product's own request waits in the queue, and a preload of it would mark that request as a
    // preload, so that the product would never be shown.
    const auto preload = [&](int index, bool rightward) {
        if (index == -1) return;
        const std::string id = std::to_string((*list)[index]);
        if (index != currentIndex) animSystem->LoadAsync(id, offlineAnimations, true, rightward, false, ended);
        listOfPrefabsAnimationsToKeep.push_back(id);
    };
    for (int step = 1; step <= animationsToPreloadFront; ++step)
        preload(GetNextIndexInList(list, currentIndex, step), true);
    for (int step = 1; step <= animationsToPreloadBack; ++step)
        preload(GetPreviousIndexInList(list, currentIndex, step), false);
    // Runs last because the loop above has to finish the template list first; a neighbour missing
    // from it would be unloaded.
    animSystem->UnloadOtherAnimations(listOfInstancedAnimationsToKeep, listOfPrefabsAnimationsToKeep);
}

AnimationLoadedCallback AnimationDisplayer::RequestEnded() {
    // The load may outlast the displayer, so the callback holds a Ref and checks it instead of
    // using a bare pointer.
    return [self = Ref<AnimationDisplayer>(this)](const std::string& id, SceneObject* model) {
        if (self) self->OnRequestEnded(id, model);
    };
}

void AnimationDisplayer::OnRequestEnded(const std::string& animId, SceneObject* /*model*/) {
    // A load that was running when the carousel moved on ends afterwards: what it brought into memory goes again,
    // so that only the shown instances and the current neighbours' templates stay.
    if (animId == currentAnimationId || animId == currentStandaloneAnimationId) return;
    // Both modes' models are kept, whichever mode is on, since the other one is hidden and not
    // given up.
    std::vector<std::string> instances = {currentAnimationId, currentStandaloneAnimationId};
    std::vector<std::string> prefabs = instances;
    if (animationList && animationList->size() > 1) {
        prefabs.insert(prefabs.end(), listOfPrefabsAnimationsToKeep.begin(), listOfPrefabsAnimationsToKeep.end());
    }
    animSystem->UnloadOtherAnimations(instances, prefabs);
}

// Ids of 0 or less are ignored before the mode changes. The carousel's id is kept, so its model is
// hidden here but still counts as current when OnRequestEnded decides what to unload.
void AnimationDisplayer::DisplayStandaloneAnimation(int animationId) {
    if (animationId <= 0) return;
    isStandaloneAnimation = true;
    const std::string id = std::to_string(animationId);
    FireAnimationStartedLoading(id);
    if (!currentAnimationId.empty()) HideWithSecondary(currentAnimationId);
    if (!currentStandaloneAnimationId.empty()) {
        HideWithSecondary(currentStandaloneAnimationId);
        // The same id comes back when a clip has ended and is started over; unloading it then
        // would force a full load for each repeat.
        if (currentStandaloneAnimationId != id) animSystem->UnloadAnim(currentStandaloneAnimationId);
    }
    currentStandaloneAnimationId = id;
    ShowComingSoonAnimation(false);
    currentStandaloneAnimationGO = nullptr;
    ShowNetworkErrorIcon(false);
    ResetLoadingProgress();
    ShowLoadingIndicator(true);
    if (secondaryAnimationHandler) secondaryAnimationHandler->PrepareCameraFacingSecondaryAnimation(id);
    animSystem->LoadAsync(id, false, false, true, true, RequestEnded());
}

void AnimationDisplayer::OnAnimationLoadedHandler(const std::string& animationId, SceneObject* animGO) {
    // In carousel mode the id must be in the present list, which drops loads that were requested
    // for an earlier one. A standalone id need not be in any list, so it skips the test.
    if (!isStandaloneAnimation) {
        if (ListIsEmpty(animationList.get())) return;
        const std::optional<int> number = ParseId(animationId);
        if (!number) {
            Log::Error("Invalid animation id " + animationId);
            return;
        }
        if (std::ranges::find(*animationList, *number) == animationList->end()) return;
    }
    // A null model reports a failed load. The network icon appears only if nothing is displayed
    // yet and there is no connection.
    if (!animGO) {
        const bool unplayable = animSystem->IsKnownUnplayable(animationId);
        if (!unplayable) Log::Warning("Animation " + animationId + " failed to load");
        ShowLoadingIndicator(false);
        if (!ModeModel() && !App::NetworkMonitor::HasNetworkConnection()) ShowNetworkErrorIcon(true);
        // A preloaded neighbour that proves unplayable must not move the carousel; only the
        // current product does.
        if (unplayable && !isStandaloneAnimation && animationId == currentAnimationId) SkipToPlayableAnimation();
        return;
    }
    // Preloaded neighbours end here as well and have to stay out of sight until they are chosen.
    if (animationId != ModeId()) return;
    ShowLoadingIndicator(false);
    ShowNetworkErrorIcon(false);
    ActivateAnimation(animGO, animationId);
}

void AnimationDisplayer::SkipToPlayableAnimation() {
    // As the end of a product's clip would: on to the next one, past those known to show nothing. When none is left,
    // the screen stays as it is, without a loading bar.
    for (size_t tries = 1; tries < animationList->size(); ++tries) {
        const int next = animationQue.GetNextAnimation();
        if (!animSystem->IsKnownUnplayable(std::to_string(next))) {
            DisplayAnimation(next, isOfflineAnimationsList, true);
            return;
        }
    }
}

// Places the model under the target and then shows it. The order matters: the parent is set first,
// then the local position, scale and rotation, so the final pose depends on the target and not on
// where the model was before.
void AnimationDisplayer::ActivateAnimation(SceneObject* anim, const std::string& animId) {
    if (!anim) return;
    ModeModel() = anim;
    if (targetParent) {
        targetParent->Object().SetActive(isVisible);
        if (SceneObject* parent = targetParent->Object().Parent()) parent->SetActive(isVisible);
        targetParent->SetLocalEulerAngles({0, 180, 0});
    }
    StaticModelDriver* statics = StaticModels();
    Component* building = statics ? statics->Find(*anim, false) : nullptr;
    Transform* node = &anim->GetTransform();
    // A building is hung up by its centre pivot, if it has one, so that place, scale and turn
    // apply to the pivot. The pivot has to be assigned before it is asked for.
    if (building) {
        statics->FixAnimation(*anim);
        statics->AssignCenterPivot(*building, animId);
        if (Transform* pivot = statics->GetCenterPivot(*building)) node = pivot;
    }
    node->SetParent(targetParent.Get(), false);
    node->SetLocalPosition(Vec3(0));
    node->SetLocalScale(Vec3(animScale));
    node->SetLocalRotation(NO_ROTATION);
    if (statics) statics->FixAnimation(*anim);

    if (ModeId().empty()) {
        ModeId() = animId;
        animSystem->Show(animId);
    }
    ShowSecondary(ModeId(), true);
    // While the displayer is hidden, the model is set up and the event still goes out, but it is
    // neither played nor paused.
    if (isVisible) {
        ModeId() = animId;
        ShowSecondary(animId, true);
        animSystem->Show(animId);
        if (isEnabled) {
            animSystem->Play(animId, isStandaloneAnimation);
        } else {
            animSystem->Pause(animId);
        }
    }
    FireAnimationActivatedEvent(animId);
}

// A standalone animation starts over when it ends, while the carousel moves on. Unlike
// PlayNextAnimation, this displays the next product even if it equals the current one, so it can
// play again.
void AnimationDisplayer::OnAnimationFinishedHandler(const std::string& animId) {
    if (isStandaloneAnimation) {
        if (const std::optional<int> number = ParseId(animId)) DisplayStandaloneAnimation(*number);
        return;
    }
    if (!ListIsEmpty(animationList.get()))
        DisplayAnimation(animationQue.GetNextAnimation(), isOfflineAnimationsList, true);
}

void AnimationDisplayer::OnAnimationLoadProgressUpdate(const std::string& animId, float progress) {
    // Neighbours report their progress too; without this test the bar would jump between several
    // loads.
    if (animId == ModeId() && loadingIndicator) loadingIndicator->UpdateProgress(progress);
}

void AnimationDisplayer::PlayNextAnimation() {
    if (ListIsEmpty(animationList.get())) return;
    // Has to be read before GetNextAnimation, which moves the queue. If both are equal, the
    // running product is left undisturbed.
    const int current = animationQue.GetCurrentAnimation();
    const int next = animationQue.GetNextAnimation();
    if (next != current) DisplayAnimation(next, isOfflineAnimationsList, true);
}

void AnimationDisplayer::PlayPreviousAnimation() {
    if (ListIsEmpty(animationList.get())) return;
    const int current = animationQue.GetCurrentAnimation();
    const int previous = animationQue.GetPreviousAnimation();
    // The false marks a move to the left and is passed on to the load of the product.
    if (previous != current) DisplayAnimation(previous, isOfflineAnimationsList, false);
}

// Serves the carousel alone: it requests the current product again as long as no model has arrived
// for it.
void AnimationDisplayer::RetryUnloadedAnimation() {
    if (currentAnimationGO || currentAnimationId.empty()) return;
    if (const std::optional<int> number = ParseId(currentAnimationId)) {
        DisplayAnimation(*number, isOfflineAnimationsList, true);
    }
}

// Turning on hides the other mode's model before playing this mode's, so that the two do not
// appear together. The flag is stored even when there is nothing to play, and ActivateAnimation
// reads it once a model arrives.
void AnimationDisplayer::Enable(bool enable) {
    isEnabled = enable;
    if (!enable) {
        ShowSecondary(ModeId(), false);
        return;
    }
    if (!isStandaloneAnimation) {
        if (currentAnimationId.empty()) return;
        if (!currentStandaloneAnimationId.empty()) HideWithSecondary(currentStandaloneAnimationId);
        animSystem->Play(currentAnimationId, false);
        return;
    }
    if (currentStandaloneAnimationId.empty()) return;
    if (!currentAnimationId.empty()) HideWithSecondary(currentAnimationId);
    animSystem->Play(currentStandaloneAnimationId, true);
    ShowSecondary(currentStandaloneAnimationId, true);
}

// Without a target and a parent for it, nothing changes, not even isVisible. Hiding also removes
// the loading indicator, but showing does not bring it back.
void AnimationDisplayer::Show(bool show) {
    if (!targetParent || !targetParent->Object().Parent()) return;
    isVisible = show;
    targetParent->Object().Parent()->SetActive(show);
    targetParent->Object().SetActive(show);
    if (!show) ShowLoadingIndicator(false);
}

// Clears the network icon whether the placeholder is shown or hidden.
void AnimationDisplayer::ShowComingSoonAnimation(bool show) {
    if (comingSoonAnimation) comingSoonAnimation->SetActive(show);
    ShowNetworkErrorIcon(false);
}

// The id stays set, so the hidden model still counts as current and OnRequestEnded does not unload
// it.
void AnimationDisplayer::HideStandaloneAnimation() {
    if (!currentStandaloneAnimationId.empty()) HideWithSecondary(currentStandaloneAnimationId);
}

void AnimationDisplayer::UnloadCurrentStandaloneAnimation() {
    if (!currentStandaloneAnimationId.empty()) animSystem->UnloadAnim(currentStandaloneAnimationId);
    ShowSecondary(currentStandaloneAnimationId, false);
}

// Forgets the ids and nothing more: models are neither hidden nor unloaded, so that has to happen
// before, while the ids are still known.
void AnimationDisplayer::Reset() {
    currentAnimationId.clear();
    currentStandaloneAnimationId.clear();
}

// Compares what is available of the given list with the list in use, order included, so 1, 2 and
// 2, 1 differ. If either is missing, the answer is false.
bool AnimationDisplayer::IsNewList(const std::vector<int>* animList) const {
    const std::optional<std::vector<int>> available = animSystem->GetAvailableAnimations(animList);
    if (!available || !animationList) return false;
    return *available != *animationList;
}

// A missing answer from the animation system counts as having none, just like an empty list.
bool AnimationDisplayer::HasAvailableAnimations(const std::vector<int>& animList) const {
    const std::optional<std::vector<int>> available = animSystem->GetAvailableAnimations(&animList);
    return available && !available->empty();
}

}  // namespace KIVO::Animation
