/*
 * Drops a model into place brick by brick, optionally turns it once, lifts the bricks away again,
 * and then either repeats or raises OnAnimationComplete. AssignCenterPivot has to run before
 * Initialize, because it lists and measures the bricks that Initialize lifts and animates. Within
 * a phase _animated counts finished bricks, and the last one starts the next phase. Each run has a
 * number in _cycle, which callbacks compare so that those of an earlier run do nothing. All tweens
 * carry the object's instance id, so stopping or disabling can end them together.
 */
#include "catalog_data/model/default_animation.h"

#include <algorithm>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/tween/tweens.h"

namespace KIVO::Catalog {

std::unique_ptr<Component> DefaultAnimation::Copy() const {
    // A copy measures and lists its own bricks.
    auto copy = std::make_unique<DefaultAnimation>();
    copy->animFallStartDelay = animFallStartDelay;
    copy->animRotateStartDelay = animRotateStartDelay;
    copy->animRotateDuration = animRotateDuration;
    copy->isRotationEnabled = isRotationEnabled;
    copy->isLooping = isLooping;
    return copy;
}

int DefaultAnimation::TweenId() const {
    return Object().InstanceId();
}

Transform* DefaultAnimation::GetCenterPivot() const {
    return _centerPivot.Get();
}

// Does nothing while the pivot lives. _listed is kept apart from it, so if the pivot is destroyed,
// a further call makes a new one without listing the bricks twice.
void DefaultAnimation::AssignCenterPivot(const std::string& animId) {
    if (_centerPivot) return;
    if (!_listed) {
        for (MeshRenderer* renderer : Object().GetComponentsInChildren<MeshRenderer>(false))
            _bricks.emplace_back(renderer->GetTransform());
        _listed = true;
    }
    const Vec3 origin = GetTransform().Position();
    for (const auto& brick : _bricks) {
        const Bounds bounds = brick->Object().GetComponent<MeshRenderer>()->GetBounds();
        meshHorizontalXMin = std::min(meshHorizontalXMin, bounds.Min().x - origin.x);
        meshHorizontalXMax = std::max(meshHorizontalXMax, bounds.Max().x - origin.x);
        meshHorizontalZMin = std::min(meshHorizontalZMin, bounds.Min().z - origin.z);
        meshHorizontalZMax = std::max(meshHorizontalZMax, bounds.Max().z - origin.z);
        floorPositionY = std::min(floorPositionY, bounds.Min().y - origin.y);
        ceilingPositionY = std::max(ceilingPositionY, bounds.Max().y - origin.y);
    }
    animWidth = meshHorizontalXMax - meshHorizontalXMin;
    animLength = meshHorizontalZMax - meshHorizontalZMin;
    animHeight = ceilingPositionY - floorPositionY;

    // The pivot goes between the model and its former parent. Turning it then swings the model
    // about the middle of its bricks, not about the model's own origin.
    SceneObject& pivot = SceneObject::Create(animId + "_StaticModelCenterPivot", GetTransform().Parent());
    pivot.GetTransform().SetLocalScale(Vec3(1));
    pivot.GetTransform().SetLocalPosition(Vec3(0));
    pivot.GetTransform().SetLocalEulerAngles(Vec3(0));
    _centerPivot = &pivot.GetTransform();
    GetTransform().SetParent(&pivot.GetTransform(), true);
    // Without bricks the bounds are their starting values; the model then stays where it is.
    if (!_bricks.empty()) {
        const Vec3 local = GetTransform().LocalPosition();
        // Brings the horizontal middle of the bricks onto the pivot and keeps the height. With
        // bricks from x 1 to 5 the width is 4 and the model moves to x -(2 + 1) = -3, so they span
        // -2 to 2.
        GetTransform().SetLocalPosition(
            {-(animWidth * 0.5f + meshHorizontalXMin), local.y, -(animLength * 0.5f + meshHorizontalZMin)});
    }
}

void DefaultAnimation::Initialize(const std::string& animId, bool looping) {
    animationId = animId;
    isLooping = looping;
    if (!_initialized) {
        animationStartDy = 3;
        animationBrickFallDuration = 0.3f;
        animModelFallDuration = 2;
        animModelRiseDuration = 2;
        animRiseStartDelay = 10;
        animationBrickRiseDuration = 0.2f;
        _initialPositions.clear();
        for (const auto& brick : _bricks) {
            if (!brick) continue;
            // With the model as common parent, a brick nested under another is not carried along
            // by it, and the local heights can be compared with each other.
            brick->SetParent(&GetTransform(), true);
            brick->SetLocalPosition(brick->LocalPosition() + Vec3(0, animationStartDy, 0));
        }
        _initialRootRotation = _centerPivot ? _centerPivot->LocalEulerAngles() : Vec3(0);
        // Recorded after the lift, so these are the raised positions from which a fall starts. A
        // destroyed brick still gets a slot, which keeps the indexes in step with _bricks.
        for (const auto& brick : _bricks) _initialPositions.push_back(brick ? brick->LocalPosition() : Vec3(0));
        _initialized = true;
    }
    if (_centerPivot) _centerPivot->SetLocalEulerAngles(_initialRootRotation);
    for (size_t i = 0; i < _bricks.size(); ++i)
        if (_bricks[i]) _bricks[i]->SetLocalPosition(_initialPositions[i]);
    StartFallingAnimation();
}

// Turns a height into a share of the spread time: 1 above the floor in a model 4 high, with a
// spread of 2, gives 0.5 seconds. A flat model gives 0, which avoids dividing by zero.
float DefaultAnimation::Spread(float fromFloor, float spread) const {
    return animHeight > 0 ? fromFloor / animHeight * spread : 0;
}

void DefaultAnimation::StartFallingAnimation() {
    _animated = 0;
    // The tweens use this duration, not the 0.3 set in Initialize.
    animationBrickFallDuration = 0.7f;
    const int cycle = ++_cycle;
    if (std::ranges::none_of(_bricks, [](const Ref<Transform>& brick) { return bool(brick); })) {
        EndWithoutBricks(cycle);
        return;
    }
    for (const auto& brick : _bricks) {
        if (!brick) {
            // A destroyed brick counts as finished at once; otherwise the count would never reach
            // the number of bricks and the phase would not end.
            BrickDone(true);
            continue;
        }
        const float y = brick->LocalPosition().y;
        // Bricks start raised, so the lift is taken off to get the resting height, and lower
        // bricks fall first. With y 4, lift 3, floor 0, height 4 and spread 2, the extra delay is
        // 0.5 seconds.
        const float delay = animFallStartDelay + Spread(y - animationStartDy - floorPositionY, animModelFallDuration);
        Tweens::LocalMove(*brick, Tweens::Axis::Y, y - animationStartDy, animationBrickFallDuration)
            .SetDelay(delay)
            .SetEase(Ease::OutCubic)
            .SetId(TweenId())
            .OnComplete({this, [this, cycle] {
                             if (cycle == _cycle) BrickDone(true);
                         }});
    }
}

void DefaultAnimation::BrickDone(bool falling) {
    if (++_animated < std::max<int>(1, int(_bricks.size()))) return;
    if (falling) {
        if (isRotationEnabled && _centerPivot)
            StartRotateAnimation();
        else
            StartRisingAnimation();
        return;
    }
    if (isLooping)
        StartFallingAnimation();
    else
        OnAnimationComplete.Raise(animationId);
}

void DefaultAnimation::EndWithoutBricks(int cycle) {
    // A loop of nothing has nothing to repeat: it waits, as a looping model never ends. The end of a single cycle
    // comes in the next frame's tween step rather than inside the call that started it, since whoever hears it may
    // start the model again at once.
    if (isLooping) return;
    Tweens::DelayedCall(this, 0, [this, cycle] {
        if (cycle == _cycle) OnAnimationComplete.Raise(animationId);
    }).SetId(TweenId());
}

void DefaultAnimation::StartRotateAnimation() {
    // Turning and rising keep the number that the fall drew, so one run has a single number
    // throughout. A full turn ends in the orientation it began with, so the rise needs no reset.
    const int cycle = _cycle;
    Tweens::LocalRotate(*_centerPivot, _centerPivot->LocalEulerAngles() + Vec3(0, 360, 0), animRotateDuration, true)
        .SetDelay(animRotateStartDelay)
        .SetEase(Ease::InOutSine)
        .SetId(TweenId())
        .OnComplete({this, [this, cycle] {
                         if (cycle == _cycle) StartRisingAnimation();
                     }});
}

void DefaultAnimation::StartRisingAnimation() {
    _animated = 0;
    animationBrickRiseDuration = 0.7f;
    animModelRiseDuration = 1;
    const int cycle = _cycle;
    if (std::ranges::none_of(_bricks, [](const Ref<Transform>& brick) { return bool(brick); })) {
        EndWithoutBricks(cycle);
        return;
    }
    for (const auto& brick : _bricks) {
        if (!brick) {
            BrickDone(false);
            continue;
        }
        const float y = brick->LocalPosition().y;
        // Measured from the ceiling, so the highest bricks leave first. At ceiling 4, y 3, height
        // 4 and spread 1 the extra delay is 0.25 seconds.
        const float delay = animRiseStartDelay + Spread(ceilingPositionY - y, animModelRiseDuration);
        // Rising by the same distance as the fall returns the bricks to their raised positions,
        // where a looping model starts falling again.
        Tweens::LocalMove(*brick, Tweens::Axis::Y, y + animationStartDy, animationBrickRiseDuration)
            .SetDelay(delay)
            .SetEase(Ease::InQuint)
            .SetId(TweenId())
            .OnComplete({this, [this, cycle] {
                             if (cycle == _cycle) BrickDone(false);
                         }});
    }
}

void DefaultAnimation::StopAnimation() {
    // Advancing the number first turns any callback that still arrives into a no-op.
    ++_cycle;
    KillTweens(TweenId(), false);
    if (_centerPivot) _centerPivot->SetLocalEulerAngles(_initialRootRotation);
    // Before Initialize there are no recorded positions, hence the second bound. Afterwards the
    // bricks are left raised, not at rest.
    for (size_t i = 0; i < _bricks.size() && i < _initialPositions.size(); ++i)
        if (_bricks[i]) _bricks[i]->SetLocalPosition(_initialPositions[i]);
}

// Unlike StopAnimation, this leaves the bricks and pivot where they are; Initialize puts them back
// and starts a new run.
void DefaultAnimation::OnDisable() {
    ++_cycle;
    KillTweens(TweenId(), false);
}

}  // namespace KIVO::Catalog
