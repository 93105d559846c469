/*
 * Builds tweens for transforms from a target, a way to read and write it, and an end value.
 * `Whole` and `OneAxis` blend through `To`; `Turn` has its own setter to choose the way round, and
 * the path and the delayed call make their `Tween` directly. Start values are read when the tween
 * begins, not when it is made, so movement during a delay counts.
 */
#include "engine/tween/tweens.h"

namespace KIVO::Tweens {
namespace {

// A getter and its setter, so that one function serves positions, scales and angles alike.
struct Property {
    Vec3 (Transform::*get)() const;
    void (Transform::*set)(Vec3);
};

constexpr Property POSITION{&Transform::Position, &Transform::SetPosition};
constexpr Property LOCAL_POSITION{&Transform::LocalPosition, &Transform::SetLocalPosition};
constexpr Property LOCAL_SCALE{&Transform::LocalScale, &Transform::SetLocalScale};
constexpr Property ANGLES{&Transform::EulerAngles, &Transform::SetEulerAngles};
constexpr Property LOCAL_ANGLES{&Transform::LocalEulerAngles, &Transform::SetLocalEulerAngles};

// A tween runs only while its target lives, so these may hold the target by reference.

Tween Whole(Transform& target, Property property, Vec3 end, float seconds) {
    return To(
        target, [&target, property] { return (target.*property.get)(); },
        [&target, property](Vec3 value) { (target.*property.set)(value); }, end, seconds);
}

Tween OneAxis(Transform& target, Property property, Axis axis, float end, float seconds) {
    const auto set = [&target, property, axis](float value) {
        // Read anew each time, so that tweens on the other axes keep their effect.
        Vec3 whole = (target.*property.get)();
        whole[axis] = value;
        (target.*property.set)(whole);
    };
    return To(target, [&target, property, axis] { return (target.*property.get)()[axis]; }, set, end, seconds);
}

Tween Turn(Transform& target, Property angles, Vec3 end, float seconds, bool beyond360) {
    return Tween(target, seconds, [=, &target]() -> Tween::Setter {
        const Vec3 start = (target.*angles.get)();
        const Vec3 shortest(DeltaAngle(start.x, end.x), DeltaAngle(start.y, end.y), DeltaAngle(start.z, end.z));
        // From 350 to 10 the shortest way is +20, which ends at 370; the whole difference is -340.
        const Vec3 change = beyond360 ? end - start : shortest;
        // Adds to the stored start, as angles read back may come out as another form of the same
        // rotation.
        return [=, &target](float t) { (target.*angles.set)(start + change * t); };
    });
}

}  // namespace

Tween Move(Transform& target, Vec3 position, float seconds) {
    return Whole(target, POSITION, position, seconds);
}

Tween LocalMove(Transform& target, Vec3 position, float seconds) {
    return Whole(target, LOCAL_POSITION, position, seconds);
}

Tween LocalMove(Transform& target, Axis axis, float position, float seconds) {
    return OneAxis(target, LOCAL_POSITION, axis, position, seconds);
}

Tween Scale(Transform& target, Vec3 scale, float seconds) {
    return Whole(target, LOCAL_SCALE, scale, seconds);
}

Tween Scale(Transform& target, float scale, float seconds) {
    return Scale(target, Vec3(scale), seconds);
}

Tween Scale(Transform& target, Axis axis, float scale, float seconds) {
    return OneAxis(target, LOCAL_SCALE, axis, scale, seconds);
}

Tween Rotate(Transform& target, Vec3 degrees, float seconds, bool beyond360) {
    return Turn(target, ANGLES, degrees, seconds, beyond360);
}

Tween LocalRotate(Transform& target, Vec3 degrees, float seconds, bool beyond360) {
    return Turn(target, LOCAL_ANGLES, degrees, seconds, beyond360);
}

Tween LocalPath(Transform& target, SmoothPath path, float seconds) {
    // Has no start value to read: the target jumps to the beginning of the path.
    const Tween::Setter follow = [&target, path = std::move(path)](float t) {
        target.SetLocalPosition(path.PointAt(t));
    };
    return Tween(target, seconds, [follow] { return follow; });
}

Tween DelayedCall(Owner owner, float seconds, std::function<void()> call) {
    // Nothing to apply, only an end. Killing the tween cancels the call, or with `complete` makes
    // it at once; if the owner is gone, it is not made.
    return Tween(owner, seconds, nullptr).IgnoreTimeScale().OnComplete({owner, std::move(call)});
}

}  // namespace KIVO::Tweens
