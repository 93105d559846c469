#pragma once

#include <functional>
#include <memory>
#include <string>
#include <variant>

#include "base/event.h"
#include "engine/tween/easing.h"

namespace KIVO {

struct TweenState;

using TweenId = std::variant<int, std::string>;

/// A handle to a running change of some value. The tween first moves in the tween step of the frame in which it was
/// made, reads its start value when its delay is over, and ends with its target. tweens.h has the usual ones.
class Tween {
public:
    /// Given the eased progress, from 0 to 1.
    using Setter = std::function<void(float)>;

    Tween() = default;
    /// `begin` is called when the delay is over: it reads the start value and returns what applies the progress.
    Tween(Owner target, float seconds, std::function<Setter()> begin);

    /// An empty sequence, to be filled with `Append` and its like before the frame's tween step.
    static Tween Sequence(Owner target);

    Tween& SetDelay(float seconds);
    /// `OutQuad` unless set.
    Tween& SetEase(Ease ease, float overshoot = DEFAULT_OVERSHOOT);
    Tween& SetId(TweenId id);
    /// -1 is without end. With `yoyo` every second loop runs backwards. Not for sequences.
    Tween& SetLoops(int count, bool yoyo = false);
    Tween& IgnoreTimeScale();
    Tween& OnStart(Callback<> callback);
    Tween& OnUpdate(Callback<> callback);
    Tween& OnComplete(Callback<> callback);

    /// For a sequence, which takes `step` over: after all before it, or together with the one appended last.
    Tween& Append(const Tween& step);
    Tween& Join(const Tween& step);
    Tween& AppendInterval(float seconds);
    Tween& AppendCallback(Callback<> callback);

    bool IsActive() const;
    /// With `complete` it jumps to its end and calls back first.
    void Kill(bool complete = false);

private:
    std::shared_ptr<TweenState> _state;
};

void KillTweens(const TweenId& id, bool complete = false);
void KillTweensOf(const Owner& target, bool complete = false);

}  // namespace KIVO
