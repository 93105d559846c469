/*
 * Turns touches, keys and mouse axes into movement of the viewer's camera and model, a step each
 * frame. Riser and Spinner each keep a SwipeTracker and a speed of their own: a swipe feeds the
 * speed, and a power of the frame time then shrinks it, so the slowing does not depend on the
 * frame rate. Zoomer reads its two touches directly and keeps nothing between frames. Riser saves
 * the camera's pose when enabled, for its arc and for putting the camera back.
 */
#include "animation/viewer_gestures.h"

#include <cmath>

#include "engine/frame.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"

namespace KIVO::Animation {

namespace {
/// Spherical interpolation of two directions scaled by their lengths, not clamped.
Vec3 SlerpUnclamped(Vec3 from, Vec3 to, float t) {
    const float fromLength = glm::length(from), toLength = glm::length(to);
    if (fromLength == 0 || toLength == 0) return from + (to - from) * t;
    const Vec3 a = from / fromLength, b = to / toLength;
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    const float length = fromLength + (toLength - fromLength) * t;
    // Nearly parallel directions make the sine below almost zero, so they are blended in a
    // straight line instead of divided by it.
    if (angle < 1e-5f) return glm::normalize(a + (b - a) * t) * length;
    const Vec3 direction = (std::sin((1 - t) * angle) * a + std::sin(t * angle) * b) / std::sin(angle);
    return direction * length;
}
}  // namespace

bool SwipeTracker::Read(Vec2& delta) {
    const auto& touches = Input().Touches();
    if (touches.empty()) return false;
    const Touch& touch = touches.front();
    if (touch.phase == TouchPhase::Began) {
        startContactPos = touch.position;
        return false;
    }
    if (touch.phase != TouchPhase::Moved) return false;
    endContactPos = touch.position;
    delta = endContactPos - startContactPos;
    // Moving the start along makes each delta one step, not the whole swipe: positions 100, 110
    // and 125 give 10, then 15.
    startContactPos = endContactPos;
    return true;
}

void Riser::OnEnable() {
    if (!camera || !target) return;
    initialCameraPosition = camera->Position();
    initialCameraRotation = camera->LocalRotation();
    distance = glm::distance(camera->Position(), target->Position());
    rise = 0.3f;
    swipe = 0;
    minElevationForward = -camera->Forward();
}

void Riser::Update() {
    if (!camera || !target) return;
    const float dt = Time().deltaTime;
    if (Vec2 delta; swipeTracker.Read(delta)) swipe = delta.y;
    // Rise is the share of the arc from the start direction to the target's up, so 60 degrees
    // allows at most 0.667. A delta of 100 pixels over a frame of 0.02 seconds takes off 100 *
    // 0.01 * 0.02 = 0.02.
    rise = std::clamp(rise - swipe * factor * dt, 0.0f, maxRiseAngleDegrees / 90);
    camera->SetPosition(SlerpUnclamped(minElevationForward * distance, target->Up() * distance, rise));
    camera->LookAt(target->Position() + lookAtOffset);
    swipe *= std::pow(dampingFactor, dt);
    const float angle = Angle(camera->Forward(), VEC_FORWARD);
    if (animationCarousel && angle < angleAtWichAnimationIsLowered) {
        Vec3 position = animationCarousel->Position();
        // Sets in without a jump: with the defaults 0 at 30 degrees, -1.5 at 15 and the full -3 at
        // 0.
        position.y = animationYDisplacement * (1 - angle / angleAtWichAnimationIsLowered);
        animationCarousel->SetPosition(position);
    }
}

void Riser::OnDisable() {
    if (camera) {
        camera->SetPosition(initialCameraPosition);
        camera->SetLocalRotation(initialCameraRotation);
    }
    if (animationCarousel) animationCarousel->SetLocalPosition(Vec3(0));
}

void Spinner::Update() {
    if (!animationOrigin) return;
    const float dt = Time().deltaTime;
    if (Vec2 delta; swipeTracker.Read(delta)) {
        angularSpeed = std::clamp(angularSpeed + delta.x * factor, -maxAngularSpeed, maxAngularSpeed);
    }
    animationOrigin->RotateAround(animationOrigin->Position(), -VEC_UP, angularSpeed * dt);
    angularSpeed *= std::pow(dampingFactor, dt);
}

void Zoomer::OnEnable() {
    if (animationOrigin) animationOrigin->SetLocalScale(Vec3(1));
}

void Zoomer::OnDisable() {
    if (animationOrigin) animationOrigin->SetLocalScale(Vec3(1));
}

void Zoomer::Update() {
    const auto& touches = Input().Touches();
    if (!animationOrigin || touches.size() != 2) return;
    const Touch& a = touches[0];
    const Touch& b = touches[1];
    // Taking off each finger's last movement gives the gap before it. Spreading from 200 to 250
    // pixels makes the change -0.5, which, subtracted, grows the scale from 1 to 1.5.
    const float previous = glm::length((a.position - a.deltaPosition) - (b.position - b.deltaPosition));
    const float current = glm::length(a.position - b.position);
    const float change = (previous - current) * rateOfChange;
    animationOrigin->SetLocalScale(
        glm::clamp(animationOrigin->LocalScale() - Vec3(change), Vec3(minZoomScale), Vec3(maxZoomScale)));
}

void FreeLookCameraController::Update() {
    const InputState& input = Input();
    Transform& self = GetTransform();
    // The floor of 0 keeps the wheel from reversing the movement axes.
    movementSpeed = std::max(movementSpeed + input.Axis("Mouse ScrollWheel"), 0.0f);
    Vec3 move = (self.Right() * input.Axis("Horizontal") + self.Forward() * input.Axis("Vertical")) * movementSpeed;
    if (input.KeyHeld(Key::E)) move += self.Up() * movementSpeed;
    if (input.KeyHeld(Key::C)) move += self.Up() * -1.0f;
    self.SetPosition(self.Position() + move);
    self.SetEulerAngles(self.EulerAngles() + Vec3(-input.Axis("Mouse Y"), input.Axis("Mouse X"), 0));
}

}  // namespace KIVO::Animation
