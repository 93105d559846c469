#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/animator/animation_clip.h"
#include "engine/scene/scene_object.h"

namespace KIVO {

class Animator;

struct AnimatorStateInfo {
    int fullPathHash = 0;  ///< of "Base Layer." and the state's name
    int shortNameHash = 0;
    float length = 0;          ///< seconds
    float normalizedTime = 0;  ///< in lengths of the clip; it grows past 1

    bool IsName(std::string_view name) const;
};

class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& stateInfo) = 0;
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  ///< may be null
    std::string trigger;                        ///< leads here from any state; may be empty
    std::shared_ptr<StateMachineBehaviour> behaviour;
};

/// A state machine. It starts in its first state.
struct AnimatorController {
    std::vector<AnimatorState> states;
};

/// Runs a controller on its object. It starts afresh whenever it is enabled.
class Animator final : public Component {
public:
    explicit Animator(std::shared_ptr<const AnimatorController> controller) : _controller(std::move(controller)) {}

    static int StringToHash(std::string_view name);

    const std::shared_ptr<const AnimatorController>& Controller() const { return _controller; }

    /// Triggers take effect in later steps, one to a step, in the order set.
    void SetTrigger(const std::string& trigger);
    void ResetTrigger(const std::string& trigger) { std::erase(_triggers, trigger); }
    void SetInteger(const std::string& name, int value) { _integers[name] = value; }
    int GetInteger(const std::string& name) const;

    /// Jumps, in the next step, to the state with that short or full name. Without a time, a jump to the current
    /// state lets it play on.
    void Play(std::string_view state, std::optional<float> normalizedTime = {});
    void Play(int stateHash, std::optional<float> normalizedTime = {});

    AnimatorStateInfo CurrentStateInfo() const;

    /// Steps the animator now, as each frame does.
    void Update(float seconds);

    float speed = 1;

private:
    struct Jump {
        size_t state;
        std::optional<float> normalizedTime;
    };

    using Component::Update;
    void Awake() override;
    void OnDisable() override;
    std::unique_ptr<Component> Copy() const override { return std::make_unique<Animator>(_controller); }

    std::optional<Jump> TakeJump();
    void Enter(const Jump& jump);
    void Pose(const AnimationClip& clip);
    void FireEvents(const AnimationClip& clip, double from, double to);

    std::shared_ptr<const AnimatorController> _controller;
    std::map<std::string, int> _integers;
    std::deque<std::string> _triggers;
    std::optional<Jump> _jump;
    std::optional<size_t> _state;
    double _time = 0;  ///< seconds in the state
    /// The transforms of each clip's tracks, found once so that a later reordering of children does no harm.
    std::map<const AnimationClip*, std::vector<Ref<Transform>>> _bindings;
};

}  // namespace KIVO
