#pragma once

#include "engine/math.h"
#include "engine/scene/component.h"

namespace KIVO::Animation {

/// The first finger's movement between frames, as the swipe gestures read it.
struct SwipeTracker {
    /// The delta of this frame's move of the first finger, or nothing when it did not move.
    bool Read(Vec2& delta);

    Vec2 startContactPos{0};
    Vec2 endContactPos{0};
};

/// A vertical swipe raises or lowers the camera on an arc around the model, from the start view up to
/// `maxRiseAngleDegrees` of the 90° towards straight above, with decaying momentum; a nearly level view lowers the
/// carousel. Puts the camera and the carousel back when disabled.
class Riser final : public Component {
public:
    Ref<Transform> camera;
    Ref<Transform> target;             ///< the model origin looked at
    Ref<Transform> animationCarousel;  ///< lowered when the view is nearly level
    float factor = 0.01f;              ///< rise per pixel of swipe per second
    float dampingFactor = 0.05f;       ///< share of the swipe left after one second
    float maxRiseAngleDegrees = 60;
    Vec3 lookAtOffset{0};
    float angleAtWichAnimationIsLowered = 30;  ///< degrees
    float animationYDisplacement = -3;         ///< carousel height at a level view

    float Rise() const { return rise; }

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;

private:
    SwipeTracker swipeTracker;
    Vec3 initialCameraPosition{0};
    Quat initialCameraRotation = NO_ROTATION;
    float swipe = 0;
    float rise = 0.3f;
    float distance = 0;
    Vec3 minElevationForward{0};
};

/// A horizontal swipe spins the model's origin about the vertical axis, with decaying momentum.
class Spinner final : public Component {
public:
    Ref<Transform> animationOrigin;
    float factor = 0.05f;         ///< degrees per second added per pixel of swipe
    float maxAngularSpeed = 3;    ///< degrees per second
    float dampingFactor = 0.98f;  ///< share of the speed left after one second

    float AngularSpeed() const { return angularSpeed; }

protected:
    void Start() override { angularSpeed = 0; }
    void Update() override;

private:
    SwipeTracker swipeTracker;
    float angularSpeed = 0;
};

/// A two-finger pinch scales the model's origin between `minZoomScale` and `maxZoomScale`.
class Zoomer final : public Component {
public:
    Ref<Transform> animationOrigin;
    float minZoomScale = 0.5f;
    float maxZoomScale = 2;
    float rateOfChange = 0.01f;  ///< scale per pixel of pinch

protected:
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
};

/// A development aid: flies its object with the keyboard and mouse axes, by whole steps a frame.
class FreeLookCameraController final : public Component {
public:
    float movementSpeed = 1;

protected:
    void Update() override;
};

}  // namespace KIVO::Animation
