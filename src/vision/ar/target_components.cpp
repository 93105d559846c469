/*
 * Turns changes in a page's tracking state into showing and hiding scene objects. A target raises
 * its event only when the new state differs from the last, and the handler on the same object,
 * subscribed from Awake until OnDestroy, switches that object's children.
 */
#include "vision/ar/target_components.h"

#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"

namespace KIVO::Vision {

void TargetBehaviour::SetTracked(bool tracked) {
    if (_tracked == tracked) return;
    // Stored before the event goes out, so a listener that asks IsTracked gets the new state.
    _tracked = tracked;
    trackingChanged.Raise(tracked);
}

void DefaultTargetHandler::Awake() {
    if (auto* target = Object().GetComponent<TargetBehaviour>()) {
        target->trackingChanged.Subscribe(this, &DefaultTargetHandler::OnTrackingChanged);
    }
}

void DefaultTargetHandler::OnDestroy() {
    if (auto* target = Object().GetComponent<TargetBehaviour>()) target->trackingChanged.Unsubscribe(this);
}

void DefaultTargetHandler::OnTrackingChanged(bool tracked) {
    if (tracked) {
        OnTrackingFound();
    } else {
        OnTrackingLost();
    }
}

void DefaultTargetHandler::OnTrackingFound() {
    for (Transform* child : GetTransform().Children()) child->Object().SetActive(true);
}

void DefaultTargetHandler::OnTrackingLost() {
    for (Transform* child : GetTransform().Children()) child->Object().SetActive(false);
}

void HidePreviewGeometry::Awake() {
    if (auto* renderer = Object().GetComponent<MeshRenderer>()) renderer->SetEnabled(false);
}

}  // namespace KIVO::Vision
