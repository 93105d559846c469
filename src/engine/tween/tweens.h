#pragma once

#include "engine/math.h"
#include "engine/scene/transform.h"
#include "engine/tween/curve.h"
#include "engine/tween/tween.h"

/// The usual tweens. Those of the UI are in engine/ui/ui_tweens.h.
namespace KIVO::Tweens {

enum Axis { X, Y, Z };

/// Moves a float or a vector, which `get` reads and `set` writes, to `end`.
template <class T, class Getter, class Setter>
Tween To(Owner target, Getter get, Setter set, T end, float seconds) {
    return Tween(std::move(target), seconds, [=]() -> Tween::Setter {
        return [=, start = T(get())](float t) { set(t == 1 ? end : start + (end - start) * t); };
    });
}

Tween Move(Transform& target, Vec3 position, float seconds);
Tween LocalMove(Transform& target, Vec3 position, float seconds);
Tween LocalMove(Transform& target, Axis axis, float position, float seconds);
Tween Scale(Transform& target, Vec3 scale, float seconds);
Tween Scale(Transform& target, float scale, float seconds);
Tween Scale(Transform& target, Axis axis, float scale, float seconds);
/// To these Euler angles by the shortest way, or with `beyond360` by the whole difference.
Tween Rotate(Transform& target, Vec3 degrees, float seconds, bool beyond360 = false);
Tween LocalRotate(Transform& target, Vec3 degrees, float seconds, bool beyond360 = false);
Tween LocalPath(Transform& target, SmoothPath path, float seconds);

/// Calls back after that many unscaled seconds.
Tween DelayedCall(Owner owner, float seconds, std::function<void()> call);

}  // namespace KIVO::Tweens
