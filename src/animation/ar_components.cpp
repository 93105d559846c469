#include "animation/ar_components.h"

#include <algorithm>

#include "engine/frame.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "vision/ar/arvo_runtime.h"

namespace KIVO::Animation {

void ActionTrackableEventHandler::ShowChildren(bool show) {
    const auto children = GetTransform().Children();
    for (Transform* child : children) child->Object().SetActive(show);
}

void ARCamera::SaveCameraPosition() {
    if (arCamera) return;
    Camera* camera = Object().GetComponent<Camera>();
    if (!camera) return;
    arCamera = camera;
    cameraWorldPos = GetTransform().Position();
    cameraWorldRotation = GetTransform().Rotation();
}

void ARCamera::UpdatePosition(bool isAREnabled) {
    SaveCameraPosition();
    if (!arCamera) return;  // no camera on this object: no pose was remembered to go back to
    if (isAREnabled) {
        GetTransform().SetPosition(Vec3(0));
        GetTransform().SetRotation(NO_ROTATION);
    } else {
        GetTransform().SetPosition(cameraWorldPos);
        GetTransform().SetRotation(cameraWorldRotation);
    }
}

void FaceARCamera::Awake() {
    if (target) return;
    if (auto* arvo = FindComponent<Vision::ArvoBehaviour>()) target = arvo->GetTransform();
}

void FaceARCamera::Update() {
    if (!target) return;
    Vec3 direction = target->Position() - GetTransform().Position();
    direction.y = 0;
    if (glm::length(direction) < 1e-6f) return;
    // The rotation about the vertical whose left side (-1, 0, 0) points along `direction`.
    const Vec3 d = glm::normalize(direction);
    Quat goal = LookRotation({d.z, 0, -d.x});
    const Quat current = GetTransform().Rotation();
    // The nearer of the two quaternions of the goal, so that the blend takes the short way and never passes through
    // zero; a slow frame reaches the goal and does not overshoot it.
    if (glm::dot(current, goal) < 0) goal = -goal;
    const float share = std::clamp(Time().deltaTime * speed, 0.0f, 1.0f);
    GetTransform().SetRotation(glm::normalize(glm::lerp(current, goal, share)));
}

}  // namespace KIVO::Animation
