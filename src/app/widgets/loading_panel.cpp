/*
 * Drives a spinner and a fade with tweens. Each rotation step schedules the next under the
 * object's instance id, by which StopAnimation ends the chain, while the fades belong to the
 * canvas group and are killed through it, so either can stop without the other. Enabling the
 * object starts the spinner and disabling stops it.
 */
#include "app/widgets/loading_panel.h"

#include <cmath>

#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"

namespace KIVO::App {

void LoadingPanel::Awake() {
    FindImages();
    canvasGroup = Object().GetComponent<UI::CanvasGroup>();
}

// Fills only the references still empty. It runs again on each enabling, so a spinner assigned
// after wake-up is found too.
void LoadingPanel::FindImages() {
    if (!panelBackgroundImage) panelBackgroundImage = Object().GetComponent<UI::Image>();
    if (!loadingIndicatorImage && loadingIndicator) {
        loadingIndicatorImage = loadingIndicator->Object().GetComponent<UI::Image>();
    }
}

void LoadingPanel::OnEnable() {
    FindImages();
    // An image that already has a sprite keeps both that and its size.
    if (loadingIndicatorImage && !loadingIndicatorImage->sprite) {
        loadingIndicatorImage->sprite =
            indicatorType == IndicatorType::Big ? loadingIndicatorBig : loadingIndicatorSmall;
        if (const auto native = loadingIndicatorImage->PreferredSize(0)) loadingIndicatorImage->Box().SetSize(*native);
    }
    ShowPanelBackground(showPanelBackground);
    StartAnimation();
}

void LoadingPanel::ShowPanelBackground(bool show) {
    showPanelBackground = show;
    if (panelBackgroundImage) panelBackgroundImage->SetEnabled(show);
}

void LoadingPanel::StartAnimation() {
    // A second chain of steps would turn it twice as fast, and a step cut short would leave a gap of 60 degrees.
    StopAnimation();
    // Continues from the angles the spinner has now, so a restart does not throw it back to zero.
    if (loadingIndicator) loadingRotation = loadingIndicator->GetTransform().LocalEulerAngles();
    RotationStep();
}

void LoadingPanel::StopAnimation() {
    KillTweens(Object().InstanceId());
}

void LoadingPanel::RotationStep() {
    if (!loadingIndicator) return;
    // Kept within a turn, so that hours of turning lose no precision.
    loadingRotation.z = std::fmod(loadingRotation.z + 30, 360.f);
    // The tween has no length, only a delay, so the spinner jumps. At 1 turn a second it waits
    // 1/12 second, and twelve steps make the turn.
    Tweens::LocalRotate(loadingIndicator->GetTransform(), loadingRotation, 0)
        .SetDelay(1 / (rotationSpeed * 12))
        .SetId(Object().InstanceId())
        .OnComplete({this, [this] { RotationStep(); }});
}

void LoadingPanel::Show(bool show, bool animated, bool delayed) {
    // A fade still on its way would undo this one: a late hide would deactivate a panel just shown.
    if (canvasGroup) KillTweensOf(Owner(canvasGroup.Get()));
    if (!animated) {
        if (!show) StopAnimation();
        if (canvasGroup) canvasGroup->alpha = show ? 1 : 0;
        Object().SetActive(show);
        return;
    }
    if (show) {
        Object().SetActive(true);
        if (!canvasGroup) return;
        // The fade starts from nothing, even when it cuts off a hide that was halfway.
        canvasGroup->alpha = 0;
        UI::CanvasGroup& group = *canvasGroup;
        Tweens::To(
            group, [&group] { return group.alpha; }, [&group](float alpha) { group.alpha = alpha; }, 1.f, fadeDuration)
            .SetDelay(delayed ? showDelay : 0);
        return;
    }
    if (!Object().ActiveSelf()) return;
    // The spinner stands still while the panel fades; the object goes inactive only when the fade
    // is complete.
    StopAnimation();
    if (!canvasGroup) {
        Object().SetActive(false);
        return;
    }
    UI::CanvasGroup& group = *canvasGroup;
    Tweens::To(
        group, [&group] { return group.alpha; }, [&group](float alpha) { group.alpha = alpha; }, 0.f, fadeDuration)
        .OnComplete({this, [this] { Object().SetActive(false); }});
}

}  // namespace KIVO::App
