/*
 * Fits the scrolling content's layout size to the bubbles on it. RectProvider joins the boxes of
 * the resting bubbles into one rectangle, and ContentEncapsulator turns its right and bottom edges
 * plus padding into the sizes of the LayoutElement. Nothing here watches the bubbles, so
 * SetLayoutValues has to be called again after they change.
 */
#include "app/screens/favourites/content_encapsulator.h"

#include <algorithm>
#include <limits>

#include "app/screens/favourites/bubble.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace KIVO::App {

std::optional<Rect> RectProvider::GetRectContainingAllChildren(bool includeInactive) const {
    constexpr float FAR = std::numeric_limits<float>::max();
    // The corners start inside out, so the first bubble counted replaces both.
    Vec2 min(FAR), max(-FAR);
    bool counted = false;
    for (Transform* child : Object().GetTransform().Children()) {
        SceneObject& object = child->Object();
        if (!includeInactive && !object.ActiveSelf()) continue;
        const Bubble* bubble = object.GetComponent<Bubble>();
        if (bubble == nullptr || bubble->inMotion) continue;  // a moving bubble is measured once it stands
        const UI::RectTransform& rect = UI::RectOf(object);
        const Vec2 half = rect.sizeDelta / 2.0f;
        // The anchored position is taken as the box's centre: a 100 by 100 bubble at (200, -150)
        // spans (150, -200) to (250, -100).
        min = glm::min(min, rect.AnchoredPosition() - half);
        max = glm::max(max, rect.AnchoredPosition() + half);
        counted = true;
    }
    if (!counted) return std::nullopt;
    return Rect::FromCorners(min, max);
}

void ContentEncapsulator::Awake() {
    _rectProvider = Ref(Object().RequireComponent<RectProvider>());
    _layoutElement = Ref(Object().RequireComponent<UI::LayoutElement>());
}

void ContentEncapsulator::SetLayoutValues() {
    if (!_rectProvider || !_layoutElement) return;
    float width = padding.left + padding.right;
    float height = padding.top + padding.bottom;
    if (const std::optional<Rect> rect = _rectProvider->GetRectContainingAllChildren(true)) {
        // Bubbles hang down from the content's top edge, so their y is negative.
        width = std::max(rect->Max().x, padding.left) + padding.right;
        // A lowest edge at y = -200 with 30 of bottom padding gives a height of 230.
        height = std::max(-rect->Min().y, padding.top) + padding.bottom;
    }
    width = std::max(width, minimumWidth);
    _layoutElement->preferredWidth = _layoutElement->minWidth = width;
    _layoutElement->preferredHeight = _layoutElement->minHeight = height;
}

}  // namespace KIVO::App
