/*
 * Slides a strip between a hidden and a visible height by tween and turns a bubble dropped on it
 * into an event; Awake parks it hidden and inactive, and AnimateInOut activates it before the
 * slide up and deactivates it once it has slid down.
 */
#include "app/screens/favourites/remove_area.h"

#include <cmath>

#include "app/screens/favourites/highlightable.h"
#include "app_support/device_type_provider.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/rect_transform.h"

namespace KIVO::App {

void RemoveArea::Awake() {
    UI::RectTransform& rect = UI::RectOf(Object());
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, hiddenYPosition});
    Highlight(false);
    Object().SetActive(false);
}

void RemoveArea::AnimateInOut(bool active) {
    // A slide still running is stopped first, so that two tweens do not pull at the same height.
    KillTweensOf(Owner(this));
    if (active && !NetworkMonitor::HasNetworkConnection()) return;
    _shown = active;
    UI::RectTransform& rect = UI::RectOf(Object());
    // Must come before the check below: the strip's own object is inactive while hidden, and the
    // check would otherwise end the slide up.
    if (active) Object().SetActive(true);
    if (!Object().ActiveInHierarchy()) return;  // the screen is on its way out: nothing to slide
    auto tween = Tweens::To(
                     Owner(this), [&rect] { return rect.AnchoredPosition().y; },
                     [&rect](float y) { rect.SetAnchoredPosition({rect.AnchoredPosition().x, std::round(y)}); },
                     active ? visibleYPosition : hiddenYPosition, moveDuration)
                     .SetEase(moveEaseFunction, overshoot);
    if (!active) tween.OnComplete({this, [this] { Object().SetActive(false); }});
}

void RemoveArea::Highlight(bool on) {
    if (auto* highlightable = Object().GetComponent<Highlightable>()) highlightable->Activate(on);
}

void RemoveArea::OnDrop(UI::PointerEventData& data) {
    if (!data.pointerDrag) return;
    if (Bubble* bubble = data.pointerDrag->GetComponent<Bubble>()) OnBubbleRemove.Raise(*bubble);
}

}  // namespace KIVO::App
