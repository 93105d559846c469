/*
 * Plays the clips of a controller's states on an object and its descendants. Awake binds the
 * tracks to transforms and subscribes to the frame, which then calls Update. A step first takes at
 * most one jump, from Play, a trigger or the start, then advances `_time`, poses the clip and
 * fires the events passed. Play and SetTrigger only record a request, so behaviours and events may
 * call them in the middle of a step. `_state` stays empty until the first step and after
 * OnDisable.
 */
#include "engine/animator/animator.h"

#include <algorithm>

#include "base/log.h"
#include "engine/frame.h"

namespace KIVO {
namespace {

int FullPathHash(const AnimatorState& state) {
    return Animator::StringToHash("Base Layer." + state.name);
}

// Null when an index leads nowhere. Awake still stores that empty entry, so the bindings stay in
// step with the clip's tracks, and Pose skips it.
Transform* FindNode(Transform& root, const std::vector<int>& childIndices) {
    Transform* node = &root;
    for (const int index : childIndices) {
        if (index < 0 || index >= node->ChildCount()) return nullptr;
        node = &node->Child(index);
    }
    return node;
}

}  // namespace

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int hash = Animator::StringToHash(name);
    return hash == fullPathHash || hash == shortNameHash;
}

int Animator::StringToHash(std::string_view name) {
    uint32_t hash = 2166136261u;  // FNV-1a
    // Unsigned, so that bytes above 127 are not sign-extended before the XOR.
    for (const unsigned char c : name) hash = (hash ^ c) * 16777619u;
    return static_cast<int>(hash);
}

void Animator::Awake() {
    for (const AnimatorState& state : _controller->states) {
        // States may share a clip, which is then bound once.
        if (!state.clip || _bindings.contains(state.clip.get())) continue;
        auto& nodes = _bindings[state.clip.get()];
        for (const TransformTrack& track : state.clip->tracks) nodes.emplace_back(FindNode(GetTransform(), track.node));
    }
    Frame().animate.Subscribe(this, [this] { Update(Time().deltaTime); });
}

void Animator::OnDisable() {
    _state.reset();
    _jump.reset();
    _triggers.clear();
    _time = 0;
}

void Animator::SetTrigger(const std::string& trigger) {
    if (std::ranges::find(_triggers, trigger) == _triggers.end()) _triggers.push_back(trigger);
}

int Animator::GetInteger(const std::string& name) const {
    const auto found = _integers.find(name);
    return found == _integers.end() ? 0 : found->second;
}

void Animator::Play(std::string_view state, std::optional<float> normalizedTime) {
    Play(StringToHash(state), normalizedTime);
}

// The last request before a step wins. An unknown state leaves an earlier request as it was.
void Animator::Play(int stateHash, std::optional<float> normalizedTime) {
    const auto& states = _controller->states;
    for (size_t i = 0; i < states.size(); ++i) {
        if (FullPathHash(states[i]) != stateHash && StringToHash(states[i].name) != stateHash) continue;
        _jump = Jump{i, normalizedTime};
        return;
    }
    Log::Warning("The animator of " + Name() + " has no such state");
}

AnimatorStateInfo Animator::CurrentStateInfo() const {
    if (_controller->states.empty()) return {};
    const AnimatorState& state = _controller->states[_state.value_or(0)];
    // A state with no clip, or one without length, counts as one second long, which also keeps the
    // division below from dividing by zero.
    const float length = state.clip && state.clip->length > 0 ? state.clip->length : 1;
    return {FullPathHash(state), StringToHash(state.name), length, static_cast<float>(_time / length)};
}

// A request from Play goes before the triggers, which then wait for a later step. Triggers that no
// state answers to are dropped on the way to the first that matches. A trigger for the current
// state restarts it, unlike Play without a time.
std::optional<Animator::Jump> Animator::TakeJump() {
    const auto jump = std::exchange(_jump, std::nullopt);
    if (jump && (jump->normalizedTime || jump->state != _state)) return jump;
    const auto& states = _controller->states;
    while (!_triggers.empty()) {
        const auto state = std::ranges::find(states, _triggers.front(), &AnimatorState::trigger);
        _triggers.pop_front();
        if (state != states.end()) return Jump{static_cast<size_t>(state - states.begin())};
    }
    return _state ? std::nullopt : std::optional(Jump{0});
}

void Animator::Enter(const Jump& jump) {
    _state = jump.state;
    // `_state` has to be set first, since the length is that of the new state: 0.5 in a clip of 4
    // seconds starts at 2.
    _time = jump.normalizedTime.value_or(0) * CurrentStateInfo().length;
    if (const auto& behaviour = _controller->states[jump.state].behaviour) {
        behaviour->OnStateEnter(*this, CurrentStateInfo());
    }
}

void Animator::Update(float seconds) {
    if (!IsActiveAndEnabled() || _controller->states.empty()) return;
    if (const auto jump = TakeJump()) Enter(*jump);
    if (!_state) return;  // the state's behaviour has switched the animator off

    const double before = _time;
    _time += seconds * speed;
    // A copy of the pointer, which holds the clip while its callbacks run.
    if (const auto clip = _controller->states[*_state].clip) {
        Pose(*clip);
        FireEvents(*clip, before, _time);
    }
}

void Animator::Pose(const AnimationClip& clip) {
    const bool wraps = clip.looping && clip.length > 0;
    // At 5 seconds, a clip of 2 seconds poses at 1 if it loops and stays at 2 if it does not.
    const auto time = static_cast<float>(wraps ? std::fmod(_time, clip.length) : std::min<double>(_time, clip.length));
    const auto& nodes = _bindings[&clip];
    for (size_t i = 0; i < nodes.size(); ++i) {
        Transform* node = nodes[i].Get();
        if (!node) continue;
        const Vec4 value = clip.tracks[i].Sample(time);
        switch (clip.tracks[i].property) {
            case TransformTrack::Property::Position: node->SetLocalPosition(value); break;
            case TransformTrack::Property::Rotation:
                node->SetLocalRotation({value.w, value.x, value.y, value.z});
                break;
            case TransformTrack::Property::Scale: node->SetLocalScale(value); break;
        }
    }
    if (clip.pose) clip.pose(Object(), clip.length > 0 ? time / clip.length : 1);
}

void Animator::FireEvents(const AnimationClip& clip, double from, double to) {
    for (const AnimationEvent& event : clip.events) {
        double due = event.time;
        // Moves the event to its first due time at or after `from`: with a length of 2, an event
        // at 0.5 and a step from 4.4 to 4.6, it adds 4 and fires at 4.5. An event fires at most
        // once a step, however many loops the step spans.
        if (clip.looping && clip.length > 0 && due < from) due += std::ceil((from - due) / clip.length) * clip.length;
        // The start counts and the end does not, so an event on the border of two steps fires
        // once. The check on the animator comes each time because an event may switch it off,
        // which stops the rest.
        if (from <= due && due < to && IsActiveAndEnabled()) event.call(Object());
    }
}

}  // namespace KIVO
