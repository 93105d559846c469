#pragma once

#include "base/event.h"
#include "engine/math.h"
#include "engine/scene/component.h"
#include "vision/ar/target_components.h"

namespace KIVO {
class Camera;
}

namespace KIVO::Animation {

/// The handler that the page tracking manager puts on every page target: found and lost become two events that
/// carry the handler, whose object is named by the page.
class EventFiringTrackerEventHandler final : public Vision::DefaultTargetHandler {
public:
    Event<EventFiringTrackerEventHandler&> OnTrackingFoundEvent;
    Event<EventFiringTrackerEventHandler&> OnTrackingLostEvent;

    void OnTrackingFound() override { OnTrackingFoundEvent.Raise(*this); }
    void OnTrackingLost() override { OnTrackingLostEvent.Raise(*this); }
};

/// For targets set up in a scene: shows the object's children while the target is found.
class ActionTrackableEventHandler final : public Vision::DefaultTargetHandler {
public:
    void OnTrackingFound() override { ShowChildren(true); }
    void OnTrackingLost() override { ShowChildren(false); }

private:
    void ShowChildren(bool show);
};

/// On the camera of the AR view: at the origin while AR is on (the targets move, not the camera), back at the pose
/// it had when first remembered while AR is off.
class ARCamera final : public Component {
public:
    /// Remembers the pose once, at the first call.
    void SaveCameraPosition();
    void UpdatePosition(bool isAREnabled);

protected:
    void Awake() override { SaveCameraPosition(); }

private:
    Vec3 cameraWorldPos{0};
    Quat cameraWorldRotation = NO_ROTATION;
    Ref<Camera> arCamera;
};

/// Turns its object about the vertical axis so that its left side faces the target, smoothly.
class FaceARCamera final : public Component {
public:
    Ref<Transform> target;  ///< the runtime's main scene component's object unless set
    static constexpr float speed = 5;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace KIVO::Animation
