/*
 * Turns a graphic's state into draw calls: DrawInto settles the final colour and hands the
 * rectangle to the subclass's Fill, while Push puts either a sprite mask or a rounded clip on the
 * draw list.
 */
#include "engine/ui/graphic.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"

namespace KIVO::UI {

Canvas* Graphic::GetCanvas() const {
    return Object().GetComponentInParent<Canvas>();
}

void Graphic::DrawInto(DrawList& list, float alpha) {
    Color drawn = color * tint;
    drawn.a *= alpha;
    if (drawn.a <= 0) return;
    Fill(list, GetTransform().LocalToWorld(), Box().LocalRect(), drawn);
}

void Mask::Push(DrawList& list) const {
    const RectTransform& rect = RectOf(Object());
    const auto* image = Object().GetComponent<Image>();
    if (useSpriteShape && image && image->sprite && image->sprite->texture) {
        list.PushMask(CornersOf(image->DrawnRect(rect.LocalRect()), GetTransform().LocalToWorld()),
                      image->sprite->texture, image->sprite->Uv());
        return;
    }
    // The length of the x axis gives pixels per unit: at 2, a radius of 10 becomes 20 pixels.
    const float scale = glm::length(Vec2(GetTransform().LocalToWorld()[0]));
    list.PushClip(rect.ScreenRect(), cornerRadius * scale);
}

}  // namespace KIVO::UI
