/*
 * Joins the bounds of parts into the box of one brick, and those into the box of several.
 */
#include "model_format/item_brick.h"

#include "base/errors.h"
#include "model_format/item_part.h"

namespace KIVO::PIXOM {

Bounds ItemBrick::GetSingleBrickBounds() const {
    std::optional<Bounds> bounds;
    for (const Ref<ItemPart>& part : _parts) {
        // A zero scale asks for the size unchanged.
        const Bounds whole = part->GetWholePartBounds(Vec3(0));
        if (bounds) {
            bounds->Encapsulate(whole);
        } else {
            bounds = whole;
        }
    }
    return bounds.value_or(Bounds{});
}

Bounds ItemBrick::GetMultipleBrickBounds(const std::vector<const ItemBrick*>& bricks) {
    if (bricks.empty()) throw ArgumentException("There are no bricks to bound");
    // Starts from a real brick, since a default box would pull the origin into the union.
    Bounds bounds = bricks.front()->GetSingleBrickBounds();
    for (const ItemBrick* brick : bricks) bounds.Encapsulate(brick->GetSingleBrickBounds());
    return bounds;
}

}  // namespace KIVO::PIXOM
