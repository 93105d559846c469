// The second half of the animation system: what happens to a loaded instance.
#include <algorithm>
#include <cmath>

#include "animation/animation_system.h"
#include "app_support/analytics_tracking_manager.h"
#include "app_support/extensions.h"
#include "catalog_data/assets/ab_asset_system.h"
#include "catalog_data/model/animation_hack_fixes.h"
#include "engine/animator/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"

namespace KIVO::Animation {

namespace {
constexpr float CLIP_END = 0.99f;  ///< fraction of the clip at which a play counts as finished

bool Contains(const std::vector<std::string>& ids, const std::string& id) {
    return std::ranges::find(ids, id) != ids.end();
}

// Null also when there is no StaticModels service; callers then treat a model without an animator
// as having no building.
Component* RootBuilding(const SceneObject& model) {
    return StaticModels() ? StaticModels()->Find(model, false) : nullptr;
}
}  // namespace

SceneObject* AnimationSystem::GetLoadedAnimation(const std::string& animId) const {
    for (const auto& instance : animationsInstancesLoaded) {
        // An instance is identified by its object name, so renaming a loaded model would make it
        // unreachable here. References whose object is gone are skipped.
        if (instance && instance->Name() == animId) return instance.Get();
    }
    return nullptr;
}

std::vector<std::string> AnimationSystem::LoadedInstanceIds() const {
    std::vector<std::string> ids;
    for (const auto& instance : animationsInstancesLoaded) {
        if (instance) ids.push_back(instance->Name());
    }
    return ids;
}

// The handler keeps its own copy of the id, since it runs long after this call. It is registered
// under this system, the same key that UnhookCompletion uses to take it off.
void AnimationSystem::HookCompletion(Component& building, const std::string& animId) {
    // One handler per model: a second play must not report the end twice, which would skip a product.
    StaticModels()->SubscribeComplete(building, this, [this, animId] { OnAnimationFinished.Raise(animId); });
}

void AnimationSystem::UnhookCompletion(Component& building) {
    StaticModels()->UnsubscribeComplete(building, this);
}

// Plays either of two kinds of model: one with an Animator, whose end is found by a polling
// routine, or a static building, whose end is reported through a completion handler. The product
// is tracked before the lookup, so a request for an id that is not loaded counts too.
AnimationSystem::Result AnimationSystem::Play(const std::string& animId, bool looping) {
    if (const auto& analytics = App::AnalyticsTrackingManager::Instance()) analytics->TrackStateProduct(animId);
    SceneObject* model = GetLoadedAnimation(animId);
    if (!model) return lastOpResult = Result::Error_AnimationIdNotAvailable;
    Animator* animator = model->GetComponent<Animator>();
    // An Animator takes precedence; a building is looked for only without one.
    Component* building = animator || !StaticModels() ? nullptr : StaticModels()->Find(*model, true);
    if (!animator && !building) return lastOpResult = Result::Error_InvalidAnimationFile;
    model->SetActive(true);
    if (animator) {
        animator->speed = 1;
        if (auto* sound = model->GetComponent<AudioSource>()) {
            sound->loop = looping;
            sound->Play();
        }
        if (!looping) {
            // There is a single monitor slot, so starting a new play ends the watch on the
            // previous one, whose end is then no longer reported. A looping play starts no
            // monitor.
            currentPlayingMonitor.Stop();
            currentPlayingMonitor = StartRoutine(AnimationPlayingMonitor(animator, animId));
        }
        return lastOpResult = Result::Success;
    }
    AudioSource& sound = App::Extensions::GetOrAddComponent<AudioSource>(*model);
    sound.playOnEnable = false;
    // A clip already on the source is kept; the shared sound only fills an empty one.
    if (!sound.clip) sound.clip = staticModelsSound;
    sound.loop = looping;
    // Silent before Play, so that the sound does not start at full volume ahead of the fade below.
    sound.volume = 0;
    sound.Play();
    // The tweens outlive this call, so their lambdas hold a Ref instead of the local reference.
    Ref<AudioSource> source(sound);
    if (changePitch) {
        sound.pitch = 0.7f;
        Tweens::To(
            source, [source] { return source->pitch; }, [source](float pitch) { source->pitch = pitch; }, 1.0f, 0.5f);
    }
    // The fade waits 0.3 s and then takes 1 s, reaching full volume at about 1.3 s. InQuad squares
    // the progress, so halfway through the volume is 0.25.
    Tweens::To(
        source, [source] { return source->volume; }, [source](float volume) { source->volume = volume; }, 1.0f, 1.0f)
        .SetDelay(0.3f)
        .SetEase(Ease::InQuad);
    StaticModels()->Initialize(*building, animId, looping);
    HookCompletion(*building, animId);
    return lastOpResult = Result::Success;
}

// Polls the animator once a frame until its clip ends, then raises OnAnimationFinished. Both
// parameters are taken by value because the coroutine goes on after the caller's arguments are
// gone. While Pause holds the speed at 0 the time stands still and the routine simply keeps
// waiting.
Routine AnimationSystem::AnimationPlayingMonitor(Ref<Animator> animator, std::string animId) {
    bool interrupted = false;
    double previous = animator ? animator->CurrentStateInfo().normalizedTime : 0;
    while (animator) {
        const double t = animator->CurrentStateInfo().normalizedTime;
        // A slow frame may step from below the last hundredth into the next loop: that ends the clip too.
        const bool crossed = std::floor(t) > std::floor(previous);
        // The fractional part is the position within the clip. From 0.97 to 0.992 the first test
        // ends it; from 0.97 to 1.02 the fraction is only 0.02, but the whole part has grown from
        // 0 to 1, so the second does.
        if (t - std::floor(t) >= CLIP_END || crossed) {
            // A model that is hidden when its clip ends counts as interrupted, and its end is not
            // reported.
            interrupted = !animator->Object().ActiveInHierarchy();
            break;
        }
        previous = t;
        // The model may be destroyed before the next frame, so the loop condition tests the
        // reference again.
        co_await NextFrame();
    }
    // Reached with a null reference when the model was destroyed while being watched; that is no
    // finish, so no event is raised.
    if (!animator) co_return;
    if (!interrupted) OnAnimationFinished.Raise(animId);
}

AnimationSystem::Result AnimationSystem::Pause(const std::string& animId) {
    SceneObject* model = GetLoadedAnimation(animId);
    if (!model) return lastOpResult = Result::Error_AnimationIdNotAvailable;
    if (auto* animator = model->GetComponent<Animator>()) {
        animator->speed = 0;
        if (auto* sound = model->GetComponent<AudioSource>()) sound->Pause();
    } else if (Component* building = RootBuilding(*model)) {
        App::Extensions::GetOrAddComponent<AudioSource>(*model).Pause();
        // A building is stopped and its handler removed, so a paused one reports no end; Resume
        // has to set up both again.
        StaticModels()->StopAnimation(*building);
        UnhookCompletion(*building);
    } else {
        return lastOpResult = Result::Error_InvalidAnimationFile;
    }
    return lastOpResult = Result::Success;
}

AnimationSystem::Result AnimationSystem::Resume(const std::string& animId) {
    SceneObject* model = GetLoadedAnimation(animId);
    if (!model) return lastOpResult = Result::Error_AnimationIdNotAvailable;
    if (auto* animator = model->GetComponent<Animator>()) {
        animator->speed = 1;
        if (auto* sound = model->GetComponent<AudioSource>()) sound->UnPause();
    } else if (Component* building = RootBuilding(*model)) {
        App::Extensions::GetOrAddComponent<AudioSource>(*model).UnPause();
        StaticModels()->Initialize(*building, animId, false);
        // Pause took the handler away; without this call the end of a resumed building would not
        // reach OnAnimationFinished.
        HookCompletion(*building, animId);
    } else {
        return lastOpResult = Result::Error_InvalidAnimationFile;
    }
    return lastOpResult = Result::Success;
}

AnimationSystem::Result AnimationSystem::Stop(const std::string& animId) {
    SceneObject* model = GetLoadedAnimation(animId);
    if (!model) return lastOpResult = Result::Error_AnimationIdNotAvailable;
    if (auto* animator = model->GetComponent<Animator>()) {
        animator->speed = 0;
        if (auto* sound = model->GetComponent<AudioSource>()) sound->Stop();
    } else if (Component* building = RootBuilding(*model)) {
        App::Extensions::GetOrAddComponent<AudioSource>(*model).Stop();
        StaticModels()->StopAnimation(*building);
        UnhookCompletion(*building);
    }
    // A model with neither an animator nor a building also gives Success here, whereas Pause and
    // Resume return Error_InvalidAnimationFile.
    return lastOpResult = Result::Success;
}

AnimationSystem::Result AnimationSystem::Show(const std::string& animId) {
    SceneObject* model = GetLoadedAnimation(animId);
    if (!model) return lastOpResult = Result::Error_AnimationIdNotAvailable;
    model->SetActive(true);
    return lastOpResult = Result::Success;
}

AnimationSystem::Result AnimationSystem::Hide(const std::string& animId) {
    SceneObject* model = GetLoadedAnimation(animId);
    if (!model) return lastOpResult = Result::Error_AnimationIdNotAvailable;
    model->SetActive(false);
    // A hidden building must not report an end. Animated models need no such step, because the
    // monitor checks visibility itself. Show does not put the handler back; Play does.
    if (Component* building = RootBuilding(*model)) UnhookCompletion(*building);
    return lastOpResult = Result::Success;
}

AnimationSystem::Result AnimationSystem::SetPosition(const std::string& animId, Vec3 position) {
    SceneObject* model = GetLoadedAnimation(animId);
    if (!model) return lastOpResult = Result::Error_AnimationIdNotAvailable;
    model->GetTransform().SetPosition(position);
    return lastOpResult = Result::Success;
}

void AnimationSystem::Forget(const std::string& animId) {
    // Dead references have to go first, because the search below dereferences each one it visits.
    std::erase_if(animationsInstancesLoaded, [](const Ref<SceneObject>& instance) { return !instance; });
    const auto found = std::ranges::find_if(
        animationsInstancesLoaded, [&](const Ref<SceneObject>& instance) { return instance->Name() == animId; });
    if (found != animationsInstancesLoaded.end()) animationsInstancesLoaded.erase(found);
}

void AnimationSystem::UnloadAnim(const std::string& animId) {
    // The caller no longer wants this animation: neither its load in progress nor a request waiting for its turn
    // may bring it back, as when the viewer is closed or another product is opened while it loads.
    NoteUnloadDuringLoad(animId);
    // Remove takes out one entry per call, hence the loop.
    if (animLoadingQueue)
        while (animLoadingQueue->IsAnimationInQueue(animId)) animLoadingQueue->Remove(animId);
    Forget(animId);
    Assets().UnloadAnimation(animId);
}

// Works in two passes with separate keep lists, so an animation can lose its instance yet keep its
// prefab for a quick return. With 5, 6 and 7 loaded, instances to keep {6} and prefabs to keep {5,
// 6}, the instances of 5 and 7 go, but only the prefab of 7.
void AnimationSystem::UnloadOtherAnimations(const std::vector<std::string>& listOfInstancedAnimationsToKeep,
                                            const std::vector<std::string>& listOfPrefabsAnimationsToKeep) {
    // Iterates over a list of names built beforehand, since Forget erases from the instance vector
    // during the loop.
    for (const std::string& id : LoadedInstanceIds()) {
        if (Contains(listOfInstancedAnimationsToKeep, id)) continue;
        Forget(id);
        Assets().UnloadAnimationInstance(id);
    }
    for (const auto& [id, prefab] : Assets().GetLoadedAnimations()) {
        if (Contains(listOfPrefabsAnimationsToKeep, id)) continue;
        NoteUnloadDuringLoad(id);
        Assets().UnloadAnimationPrefab(id);
        Assets().UnloadAnimationAssetBundle(id);
    }
}

void AnimationSystem::UnloadAll() {
    NoteUnloadDuringLoad("");
    animationsInstancesLoaded.clear();
    Assets().ClearAllCaches();
}

bool AnimationSystem::IsPlaying(const std::string& animId) const {
    const SceneObject* model = GetLoadedAnimation(animId);
    // Tells whether the model is visible, not whether time advances: a paused model that is still
    // shown counts as playing.
    return model && model->ActiveInHierarchy();
}

std::optional<std::vector<int>> AnimationSystem::GetAvailableAnimations(
    const std::vector<int>* bulkAnimationsList) const {
    // No list gives nullopt, while a list without available ids gives an empty vector; callers can
    // tell the two apart.
    if (!bulkAnimationsList) return std::nullopt;
    std::vector<int> available;
    for (int number : *bulkAnimationsList) {
        // Repeats are dropped and the first occurrence keeps its place: 7, 3, 7, 9 with 9
        // unavailable becomes 7, 3.
        if (std::ranges::find(available, number) != available.end()) continue;
        if (IsAnimationAvailable(std::to_string(number))) available.push_back(number);
    }
    return available;
}

bool AnimationSystem::IsAnimationAvailable(const std::string& animId) const {
    return std::ranges::any_of(availableAnimations, [&](const auto& entry) { return entry->id == animId; });
}

bool AnimationSystem::IsStaticModel(const std::string& animId) const {
    const auto found =
        std::ranges::find_if(availableAnimations, [&](const auto& entry) { return entry->id == animId; });
    // An id that is not in the catalogue counts as not static.
    return found != availableAnimations.end() && (*found)->isStatic;
}

bool AnimationSystem::AnimListContainsOnlyHeavyAnimations(const std::vector<int>* animList) {
    // Needed because all_of is true for an empty range, which would make an empty list pass as all
    // heavy.
    if (!animList || animList->empty()) return false;
    const std::vector<std::string> heavyAnimations = Catalog::HeavyAnimationIds();
    return std::ranges::all_of(*animList,
                               [&](int number) { return Contains(heavyAnimations, std::to_string(number)); });
}

bool AnimationSystem::IsAnimationPrefabLoaded(const std::string& animId) const {
    return const_cast<AnimationSystem*>(this)->Assets().GetLoadedAnimationPrefab(animId) != nullptr;
}

bool AnimationSystem::IsCurrentlyLoadingAnAnimation() const {
    // Both conditions must hold: a busy status without an id is not counted as a load.
    return systemStatus != AnimationSystemStatus::Ready && !animationCurrentlyLoading.empty();
}

int AnimationSystem::GetLoadedAnimationsCount() const {
    return static_cast<int>(LoadedInstanceIds().size());
}

int AnimationSystem::GetLoadedAndLoadingAnimationsCount() const {
    return GetLoadedAnimationsCount() + (IsCurrentlyLoadingAnAnimation() ? 1 : 0);
}

int AnimationSystem::GetLoadedLoadingAndQueuedAnimationsCount() const {
    // With two instances, one running load and three queued requests, the three counters give 2, 3
    // and 6.
    return GetLoadedAndLoadingAnimationsCount() + (animLoadingQueue ? animLoadingQueue->GetItemsCount() : 0);
}

bool AnimationSystem::IsInitialized() const {
    // An empty catalogue also counts as not initialized, even when the asset system is ready.
    return !availableAnimations.empty() && assetSystem && assetSystem->IsInitialized();
}

}  // namespace KIVO::Animation
