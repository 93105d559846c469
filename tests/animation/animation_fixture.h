#pragma once

#include <map>
#include <set>
#include <string>

#include "animation/animation_system.h"
#include "animation/load_stages.h"
#include "base/event.h"
#include "engine/scene/scene_object.h"
#include "support/engine/engine_test.h"

namespace KIVO::Animation::Testing {

/// A static model's building component for the tests: it "builds" for `buildSeconds` and then completes.
class FakeBuilding final : public Component {
public:
    void Begin(bool loop) {
        running = true;
        looping = loop;
        elapsed = 0;
        ++initializations;
    }
    void Update() override;

    Event<> complete;
    Ref<Transform> pivot;
    float buildSeconds = 1;
    float elapsed = 0;
    bool running = false;
    bool looping = false;
    int initializations = 0;
    std::unique_ptr<Component> Copy() const override { return std::make_unique<FakeBuilding>(*this); }
};

class FakeStaticModels final : public StaticModelDriver {
public:
    Component* Find(const SceneObject& model, bool includeDescendants) const override;
    void Initialize(Component& building, const std::string& animId, bool looping) override;
    void StopAnimation(Component& building) override;
    void SubscribeComplete(Component& building, Owner owner, std::function<void()> handler) override;
    void UnsubscribeComplete(Component& building, const Owner& owner) override;
    void AssignCenterPivot(Component& building, const std::string& animId) override;
    Transform* GetCenterPivot(Component& building) override;
    void FixAnimation(SceneObject& model) override { ++fixes[model.Name()]; }

    std::map<std::string, int> fixes;
};

/// Loads from a made-up server: each id takes `loadFrames` frames; ids in `missing` fail, the rest become templates
/// whose models are animated (a clip of `clipSeconds`) or, for ids in `statics`, static; those in `unplayable` have
/// neither a clip nor a default animation.
class FakeLoader final : public AnimationLoaderStage {
public:
    Routine LoadCo(std::string animId, bool offline, bool isPreloading) override;
    Loaded GetLoadedAnimation() const override { return last; }

    std::set<std::string> missing;
    std::set<std::string> statics;
    std::set<std::string> unplayable;
    int loadFrames = 3;
    float clipSeconds = 2;
    int loads = 0;
    Loaded last;
};

/// Binds nothing, over `frames` frames.
class FakePostProcessor final : public PostProcessorStage {
public:
    Routine PostProcessAnimationCo(Ref<SceneObject> instance) override;
    SceneObject* GetProcessedAnimation() const override { return processed.Get(); }

    int frames = 2;
    Ref<SceneObject> processed;
};

/// An animation system on the test engine with the fakes above, ready unless told otherwise.
class AnimationTest : public KIVO::Testing::EngineTest {
protected:
    AnimationTest();
    /// Makes the system ready with these available ids; those in `statics` are static models.
    void MakeReady(const std::vector<std::string>& ids);
    bool StepUntilIdle(int maxFrames = 600);

    Ref<AnimationSystem> system;
    Ref<FakeLoader> loader;
    Ref<FakePostProcessor> postProcessor;
    std::shared_ptr<FakeStaticModels> statics = std::make_shared<FakeStaticModels>();
};

}  // namespace KIVO::Animation::Testing
