/*
 * Shows one of two banners when the connection drops or returns, driven by the monitor's events.
 * Two routine handles hold the running animations: the slide is shared by both banners, so a new
 * one ends the last, and the hide belongs to the restored banner alone.
 */
#include "app/network_state_handler.h"

#include "app_support/connection_monitor.h"
#include "app_support/device_type_provider.h"
#include "engine/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace KIVO::App {
namespace {

void SetAlpha(SceneObject& banner, float alpha) {
    if (auto* group = banner.GetComponent<UI::CanvasGroup>()) group->alpha = alpha;
}

}  // namespace

void NetworkStateHandler::OnEnable() {
    for (const Ref<SceneObject>& banner : {connDroppedObj, connRestoredObj}) {
        if (!banner) continue;
        UI::RectOf(*banner).SetAnchoredPosition({0, 0});
        banner->SetActive(false);
    }
    ConnectionMonitor::State& monitor = ConnectionMonitor::Shared();
    monitor.OnConnectionDropped.Subscribe(this, &NetworkStateHandler::ConnectionDropped);
    monitor.OnConnectionRestored.Subscribe(this, &NetworkStateHandler::ConnectionRestored);
    // A drop that happened before this object was enabled raises no event now, so the present
    // state is asked once.
    if (!NetworkMonitor::HasNetworkConnection()) ConnectionDropped();
}

void NetworkStateHandler::OnDisable() {
    ConnectionMonitor::Shared().OnConnectionDropped.Unsubscribe(this);
    ConnectionMonitor::Shared().OnConnectionRestored.Unsubscribe(this);
}

void NetworkStateHandler::ConnectionDropped() {
    // The restored banner goes at once, so its pending fade has nothing left to do.
    _hide.Stop();
    if (connRestoredObj) connRestoredObj->SetActive(false);
    _slide.Stop();
    _slide = StartRoutine(SlideIn(connDroppedObj));
}

void NetworkStateHandler::ConnectionRestored() {
    if (connDroppedObj) connDroppedObj->SetActive(false);
    _slide.Stop();
    _slide = StartRoutine(SlideIn(connRestoredObj));
    _hide.Stop();
    _hide = StartRoutine(HideRestoredLater());
}

Routine NetworkStateHandler::SlideIn(Ref<SceneObject> banner) {
    if (!banner) co_return;
    banner->SetActive(true);
    UI::RectTransform& rect = UI::RectOf(*banner);
    for (float time = 0; time < fadeDuration; time += Time().deltaTime) {
        // With a duration of 0.5 and a move of 100, t is 0.25 after 0.125 seconds: a quarter
        // opaque and 75 units below rest.
        const float t = fadeDuration > 0 ? time / fadeDuration : 1;
        SetAlpha(*banner, t);
        rect.SetAnchoredPosition({0, -verticalMove * (1 - t)});
        co_await NextFrame();
    }
    // The loop ends before t reaches 1, so the final values are set here; a duration of zero comes
    // straight to this point.
    SetAlpha(*banner, 1);
    rect.SetAnchoredPosition({0, 0});
}

Routine NetworkStateHandler::HideRestoredLater() {
    // Counted from the restoring, so that the slide-in is part of the time the banner stands.
    co_await UnscaledSeconds(RESTORED_SECONDS);
    // The banner may have been switched off during the wait.
    if (!connRestoredObj || !connRestoredObj->ActiveSelf()) co_return;
    for (float time = 0; time < fadeDuration; time += Time().deltaTime) {
        SetAlpha(*connRestoredObj, 1 - time / fadeDuration);
        co_await NextFrame();
    }
    connRestoredObj->SetActive(false);
}

}  // namespace KIVO::App
