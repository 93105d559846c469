#include "app/widgets/viewport_percentage_resizer.h"

#include "base/log.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/scroll_rect.h"

namespace KIVO::App {

void ViewportPercentageResizer::Awake() {
    const SceneObject* parent = Object().Parent();
    auto* scroll = parent ? parent->GetComponentInParent<UI::ScrollRect>() : nullptr;
    auto* canvas = parent ? parent->GetComponentInParent<UI::Canvas>() : nullptr;
    if (!scroll || !canvas) {
        Log::Warning(Object().Name() + " has no scroll view and canvas above it to take its size from");
        return;
    }
    // A rectangle's `sizeDelta` is what it has beyond its anchors: where the scroll view stretches over the canvas,
    // the canvas's size plus it is the scroll view's size, and where it does not, it is the size itself.
    const UI::RectTransform& view = UI::RectOf(scroll->Object());
    const Vec2 canvasSize = UI::RectOf(canvas->Object()).Size();
    UI::RectTransform& rect = UI::RectOf(Object());
    if (xRatio != -1) {
        const bool stretches = view.anchorMin.x != view.anchorMax.x;
        rect.SetSize(UI::Axis::Horizontal, xRatio * (stretches ? canvasSize.x + view.sizeDelta.x : view.sizeDelta.x));
    }
    if (yRatio != -1) rect.SetSize(UI::Axis::Vertical, yRatio * (canvasSize.y + view.sizeDelta.y));
}

}  // namespace KIVO::App
