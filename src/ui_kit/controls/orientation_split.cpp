/*
 * Lays two rectangles out by the shape of the screen, anew in each update, so a turned screen
 * needs no event. A square screen counts as standing.
 */
#include "ui_kit/controls/orientation_split.h"

#include "engine/host/host.h"
#include "engine/ui/rect_transform.h"

namespace KIVO::Core {

void OrientationSplit::Apply() {
    if (!_first || !_second) return;
    UI::RectTransform& first = *_first;
    UI::RectTransform& second = *_second;
    const Vec2 screen = CurrentHost().Screen().Size();
    if (screen.x > screen.y) {
        first.anchorMin = {0, 0}, first.anchorMax = {firstShare, 1}, first.pivot = {0, 0.5f};
        second.anchorMin = {firstShare, 0}, second.anchorMax = {1, 1}, second.pivot = {1, 0.5f};
        // Each part gives up half the gap at the inner edge, as its pivot holds the outer one: a
        // gap of 24 makes both 12 narrower.
        first.sizeDelta = second.sizeDelta = {-gap / 2, 0};
        first.SetAnchoredPosition({0, 0});
        second.SetAnchoredPosition({0, 0});
    } else {
        first.anchorMin = {0, 1}, first.anchorMax = {1, 1}, first.pivot = {0.5f, 1};
        first.sizeDelta = {0, firstHeight};
        first.SetAnchoredPosition({0, 0});
        second.Stretch(0, 0, 0, firstHeight + gap);
    }
}

}  // namespace KIVO::Core
