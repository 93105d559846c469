/*
 * Switches the button and its band on and off and starts their entrance tweens; each referenced
 * object may be absent. Show sets the visible flag that Hide checks, and Play hands the tap to the
 * bubble.
 */
#include "app/screens/favourites/play_animation_button.h"

#include "app/screens/favourites/bubble.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"

namespace KIVO::App {

void PlayAnimationButton::Activate(bool active) {
    if (button) button->SetActive(active);
    if (bubbleBackgroundExtension) bubbleBackgroundExtension->Object().SetActive(active);
}

void PlayAnimationButton::Show() {
    Activate(true);
    if (bubbleBackgroundExtension) {
        Transform& band = *bubbleBackgroundExtension;
        // A tween left from an earlier Show would fight the new one over the same scale.
        KillTweensOf(Owner(band));
        const Vec3 scale = band.LocalScale();
        band.SetLocalScale({0, scale.y, scale.z});
        Tweens::Scale(band, Tweens::X, 1, 0.8f).SetEase(Ease::OutBack, 1.05f);
    }
    if (playGraphics) {
        Transform& symbol = *playGraphics;
        KillTweensOf(Owner(symbol));
        symbol.SetLocalScale(Vec3(0));
        Tweens::Scale(symbol, 0.4f, 0.15f).SetEase(Ease::InExpo);
        // Starts at 0.2, after the first growth ends at 0.15; X follows at 0.32, so the symbol
        // stretches upwards first.
        Tweens::Scale(symbol, Tweens::Y, 1, 1.1f).SetDelay(0.2f).SetEase(Ease::OutElastic, 1.38f);
        Tweens::Scale(symbol, Tweens::X, 1, 1.1f).SetDelay(0.32f).SetEase(Ease::OutElastic, 1.8f);
    }
    _isVisible = true;
}

void PlayAnimationButton::Hide() {
    if (!_isVisible) return;
    Activate(false);
    _isVisible = false;
}

void PlayAnimationButton::Play() {
    if (bubble) bubble->SendPlayAnimationEvent(*bubble);
}

}  // namespace KIVO::App
