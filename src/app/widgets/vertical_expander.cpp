#include "app/widgets/vertical_expander.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace KIVO::App {

void VerticalExpander::Awake() {
    if (!upperLimit || !lowerLimit) return;
    // A freshly built screen has not been laid out yet: place the markers where the layout puts them first.
    if (auto* canvas = Object().GetComponentInParent<UI::Canvas>()) canvas->RebuildLayout();
    const Transform* parent = GetTransform().Parent();
    const auto inParent = [parent](const UI::RectTransform& limit) {
        const Vec3 world = limit.GetTransform().Position();
        return parent ? parent->InverseTransformPoint(world).y : world.y;
    };
    const float top = inParent(*upperLimit), bottom = inParent(*lowerLimit);
    UI::RectTransform& rect = UI::RectOf(Object());
    rect.SetAnchoredPosition({rect.AnchoredPosition().x, top});
    rect.SetSize(UI::Axis::Vertical, top - bottom);
}

}  // namespace KIVO::App
