#include "animation_fixture.h"

#include "catalog_data/assets/ab_asset_system.h"
#include "engine/animator/animator.h"
#include "engine/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/templates.h"

namespace KIVO::Animation::Testing {

// Time counts only while running. A looping build starts again from zero at its end and raises
// nothing, so `complete` marks the end of non-looping builds alone.
void FakeBuilding::Update() {
    if (!running) return;
    elapsed += Time().deltaTime;
    if (elapsed < buildSeconds) return;
    if (looping) {
        elapsed = 0;
        return;
    }
    // Cleared before the event is raised, so a handler that calls Begin leaves the building
    // running.
    running = false;
    complete.Raise();
}

Component* FakeStaticModels::Find(const SceneObject& model, bool includeDescendants) const {
    if (!includeDescendants) return model.GetComponent<FakeBuilding>();
    return model.GetComponentInChildren<FakeBuilding>(true);
}

void FakeStaticModels::Initialize(Component& building, const std::string&, bool looping) {
    static_cast<FakeBuilding&>(building).Begin(looping);
}

void FakeStaticModels::StopAnimation(Component& building) {
    static_cast<FakeBuilding&>(building).running = false;
}

void FakeStaticModels::SubscribeComplete(Component& building, Owner owner, std::function<void()> handler) {
    auto& complete = static_cast<FakeBuilding&>(building).complete;
    // Dropping the owner's earlier handler first keeps one per owner, so a model played twice
    // reports its end once.
    complete.Unsubscribe(owner);
    complete.Subscribe(owner, std::move(handler));
}

void FakeStaticModels::UnsubscribeComplete(Component& building, const Owner& owner) {
    static_cast<FakeBuilding&>(building).complete.Unsubscribe(owner);
}

void FakeStaticModels::AssignCenterPivot(Component& building, const std::string&) {
    auto& fake = static_cast<FakeBuilding&>(building);
    // The pivot is made once; later calls keep it instead of nesting the building under another.
    if (fake.pivot) return;
    SceneObject& pivot = SceneObject::Create(building.Object().Name() + " pivot");
    building.GetTransform().SetParent(&pivot.GetTransform());
    fake.pivot = pivot.GetTransform();
}

Transform* FakeStaticModels::GetCenterPivot(Component& building) {
    return static_cast<FakeBuilding&>(building).pivot.Get();
}

Routine FakeLoader::LoadCo(std::string animId, bool offline, bool /*isPreloading*/) {
    ++loads;
    // Cleared at the start, so an id in `missing` ends with the default outcome and not with that
    // of the load before it.
    last = {};
    for (int frame = 0; frame < loadFrames; ++frame) {
        if (OnAnimationLoadProgressUpdate) {
            // With three frames this reports 0, 1/3 and 2/3; the loader itself does not reach 1.
            OnAnimationLoadProgressUpdate(AnimationSystemComponent::AnimationLoader, animId,
                                          float(frame) / float(loadFrames));
        }
        co_await NextFrame();
    }
    if (missing.contains(animId)) co_return;
    // Copied into locals because the template's builder keeps them by value: later changes to the
    // sets do not alter a template already made.
    const bool isStatic = statics.contains(animId), playable = !unplayable.contains(animId);
    const float seconds = clipSeconds;
    auto prefab = std::make_shared<Template>(animId, [isStatic, playable, seconds](SceneObject& root) {
        if (!playable) return;
        if (isStatic) {
            root.AddComponent<FakeBuilding>();
            return;
        }
        auto controller = std::make_shared<AnimatorController>();
        auto clip = std::make_shared<AnimationClip>();
        clip->name = "Build";
        clip->length = seconds;
        controller->states.push_back({"Build", clip, "", nullptr});
        root.AddComponent<Animator>(controller);
    });
    auto& assets = Catalog::ABAssetSystem::Instance();
    if (offline) {
        assets.AddAnimToLoadedCache(animId, prefab);
        // An offline load also hands over an instance; the other branch only caches the template
        // and leaves the instance null.
        last = {true, assets.GetInstancedAnimation(animId)};
    } else {
        assets.AddAnimToLoadedCache(animId, prefab);
        last = {true, nullptr};
    }
}

Routine FakePostProcessor::PostProcessAnimationCo(Ref<SceneObject> instance) {
    processed = nullptr;
    for (int frame = 0; frame < frames; ++frame) {
        // The instance is checked again in each frame, since it may be destroyed during the wait.
        if (OnAnimationPostProcessProgressUpdate && instance) {
            OnAnimationPostProcessProgressUpdate(AnimationSystemComponent::PostProcessor, instance->Name(),
                                                 float(frame + 1) / float(frames));
        }
        co_await NextFrame();
    }
    processed = instance;
}

AnimationTest::AnimationTest() {
    SetStaticModels(statics);
    SceneObject& object = SceneObject::Create("AnimationSystem");
    loader = object.AddComponent<FakeLoader>();
    postProcessor = object.AddComponent<FakePostProcessor>();
    auto& queue = object.AddComponent<AnimationLoadingQueue>();
    // Inactive while the system is added, so that it first becomes active with its stages, queue
    // and asset system assigned.
    object.SetActive(false);
    system = object.AddComponent<AnimationSystem>();
    system->animationLoader = loader;
    system->animationPostProcessor = postProcessor;
    system->animLoadingQueue = queue;
    system->assetSystem = Catalog::ABAssetSystem::Instance();
    object.SetActive(true);
}

void AnimationTest::MakeReady(const std::vector<std::string>& ids) {
    std::vector<std::shared_ptr<Catalog::AnimInfo>> list;
    // The static flag is read from the loader here, so `statics` must be filled before MakeReady
    // is called.
    for (const auto& id : ids) list.push_back(std::make_shared<Catalog::AnimInfo>(id, loader->statics.contains(id)));
    system->SetupAvailableAnimationsList(list);
}

bool AnimationTest::StepUntilIdle(int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        // Idle means that no id is loading and that the count including queued ids equals the
        // loaded count. An idle system returns true without taking a frame.
        if (system->AnimationCurrentlyLoading().empty() &&
            system->GetLoadedLoadingAndQueuedAnimationsCount() == system->GetLoadedAnimationsCount()) {
            return true;
        }
        Step();
    }
    return false;
}

}  // namespace KIVO::Animation::Testing
