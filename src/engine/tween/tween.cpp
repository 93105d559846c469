/*
 * Shows tweens by their elapsed time: each frame `Advance` adds the frame's time to every tween
 * that stands on its own and calls `Seek`, which applies the value for that moment. A sequence has
 * steps instead of a value and seeks them in turn, each by the time since its own start. Handles,
 * runner and sequences share one `TweenState`; a kill only marks it, and `Advance` drops it later.
 * Delay, duration and loops have to be set before a tween is appended, as its length is read then.
 */
#include "engine/tween/tween.h"

#include <cmath>
#include <optional>
#include <utility>

#include "base/log.h"
#include "engine/frame.h"

namespace KIVO {

struct TweenState {
    struct Step {
        double start;
        std::shared_ptr<TweenState> tween;
    };

    bool IsActive() const { return !ended && target.IsAlive(); }
    double End() const { return delay + (loops < 0 ? INFINITY : double(duration) * loops); }

    /// Shows the tween as it is `time` seconds after it was made.
    void Seek(double time);
    void Kill(bool complete);

    Owner target;
    double elapsed = 0;
    float delay = 0, duration = 0;
    Ease ease = Ease::OutQuad;
    float overshoot = DEFAULT_OVERSHOOT;
    int loops = 1;
    bool yoyo = false, unscaled = false;
    bool started = false, ended = false, inSequence = false;
    Tween::Setter apply;
    std::vector<Step> steps;
    Callback<> onUpdate, onStart, onComplete;
    std::function<Tween::Setter()> begin;
    std::optional<TweenId> id;
};

namespace {

// In seconds. Summed frame times may fall a hair short of an end, which would cost one more frame.
constexpr double TIME_TOLERANCE = 1e-6;

class TweenRunner : public Tracked {
public:
    TweenRunner() { Frame().tween.Subscribe(this, &TweenRunner::Advance); }

    void KillWhere(const std::function<bool(const TweenState&)>& matches, bool complete) {
        // By index, and only those there now: callbacks may add tweens.
        for (size_t i = 0, count = tweens.size(); i < count; ++i) {
            if (matches(*tweens[i])) tweens[i]->Kill(complete);
        }
    }

    std::vector<std::shared_ptr<TweenState>> tweens;

private:
    void Advance() {
        const Clock& clock = Time();
        // Tweens that callbacks add wait for the next frame. The reference stays valid when the
        // vector grows, as the states live on the heap.
        for (size_t i = 0, count = tweens.size(); i < count; ++i) {
            TweenState& tween = *tweens[i];
            // Its sequence seeks it, by the sequence's clock: the step's own `unscaled` has no
            // effect.
            if (tween.inSequence) continue;
            tween.elapsed += tween.unscaled ? clock.unscaledDeltaTime : clock.deltaTime;
            Guarded([&] { tween.Seek(tween.elapsed); });
        }
        // A step lives on through its sequence, but `KillTweens` no longer finds it by itself.
        std::erase_if(tweens, [](const auto& tween) { return tween->inSequence || !tween->IsActive(); });
    }
};

}  // namespace

void TweenState::Seek(double time) {
    if (!IsActive() || time + TIME_TOLERANCE < delay) return;
    if (!std::exchange(started, true)) {
        onStart();
        // The callback may have ended the tween or its target, which `begin` is about to read.
        if (!IsActive()) return;
        if (begin) apply = begin();
    }

    const bool finished = time + TIME_TOLERANCE >= End();
    if (apply) {
        // With a duration of 2 and no delay, second 5 is lap 2 at progress 0.5. A finished tween
        // is at 1 in its last lap, not at 0 in the next.
        const double laps = finished || duration <= 0 ? loops : std::max(0.0, time - delay) / duration;
        const double lap = finished ? laps - 1 : std::floor(laps);
        const auto progress = static_cast<float>(laps - lap);
        // Laps count from 0 and the odd ones run backwards, so a yoyo of two loops ends where it
        // began.
        apply(Eased(ease, yoyo && std::fmod(lap, 2) != 0 ? 1 - progress : progress, overshoot));
    }
    for (const Step& step : steps) {
        // Infinity ends every step, even one that rounding of the summed durations left short. A
        // step's callback may end the sequence, hence the check each time.
        if (IsActive()) step.tween->Seek(finished ? INFINITY : time - delay - step.start);
    }
    onUpdate();
    if (finished && IsActive()) {
        // Set first, so that a completing `Kill` from the callback does not call back again.
        ended = true;
        onComplete();
    }
}

void TweenState::Kill(bool complete) {
    // Comes before `ended` is set, as `Seek` ignores an ended tween. An endless one has no end to
    // jump to and just stops.
    if (complete && loops >= 0) Guarded([this] { Seek(End()); });
    ended = true;
}

Tween::Tween(Owner target, float seconds, std::function<Setter()> begin) : _state(std::make_shared<TweenState>()) {
    _state->target = std::move(target);
    _state->duration = seconds > 0 ? seconds : 0;
    _state->begin = std::move(begin);
    EngineLocal<TweenRunner>().tweens.push_back(_state);
}

Tween Tween::Sequence(Owner target) {
    return {std::move(target), 0, nullptr};
}

Tween& Tween::SetDelay(float seconds) {
    _state->delay = seconds > 0 ? seconds : 0;
    return *this;
}

Tween& Tween::SetEase(Ease ease, float overshoot) {
    _state->ease = ease;
    _state->overshoot = overshoot;
    return *this;
}

Tween& Tween::SetId(TweenId id) {
    _state->id = std::move(id);
    return *this;
}

Tween& Tween::SetLoops(int count, bool yoyo) {
    _state->loops = count == 0 ? 1 : count;
    _state->yoyo = yoyo;
    return *this;
}

Tween& Tween::IgnoreTimeScale() {
    _state->unscaled = true;
    return *this;
}

Tween& Tween::OnStart(Callback<> callback) {
    _state->onStart = std::move(callback);
    return *this;
}

Tween& Tween::OnUpdate(Callback<> callback) {
    _state->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(Callback<> callback) {
    _state->onComplete = std::move(callback);
    return *this;
}

Tween& Tween::Append(const Tween& step) {
    step._state->inSequence = true;
    _state->steps.push_back({_state->duration, step._state});
    // `End` includes delay and loops: after 1 s, a step of 1 s with 0.5 s delay and two loops
    // brings the sequence to 3.5 s.
    _state->duration += static_cast<float>(step._state->End());
    return *this;
}

Tween& Tween::Join(const Tween& step) {
    // An interval or a callback counts as the last step too.
    const double start = _state->steps.empty() ? 0 : _state->steps.back().start;
    step._state->inSequence = true;
    _state->steps.push_back({start, step._state});
    _state->duration = std::max(_state->duration, static_cast<float>(start + step._state->End()));
    return *this;
}

Tween& Tween::AppendInterval(float seconds) {
    return Append(Tween(_state->target, seconds, nullptr));
}

Tween& Tween::AppendCallback(Callback<> callback) {
    // A tween without length finishes at the first seek that reaches its start.
    return Append(Tween(_state->target, 0, nullptr).OnComplete(std::move(callback)));
}

bool Tween::IsActive() const {
    return _state && _state->IsActive();
}

void Tween::Kill(bool complete) {
    // The callback may assign to this handle.
    if (const auto state = _state) state->Kill(complete);
}

void KillTweens(const TweenId& id, bool complete) {
    EngineLocal<TweenRunner>().KillWhere([&](const TweenState& tween) { return tween.id == id; }, complete);
}

void KillTweensOf(const Owner& target, bool complete) {
    EngineLocal<TweenRunner>().KillWhere([&](const TweenState& tween) { return tween.target == target; }, complete);
}

}  // namespace KIVO
