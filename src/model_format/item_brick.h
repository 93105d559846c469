#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/scene/component.h"

namespace KIVO::PIXOM {

class ItemPart;

/// A built brick of a model; its parts are objects of their own.
class ItemBrick final : public Component {
public:
    /// The union of its parts' whole bounds; the zero box without parts.
    Bounds GetSingleBrickBounds() const;
    /// Throws `ArgumentException` for an empty list.
    static Bounds GetMultipleBrickBounds(const std::vector<const ItemBrick*>& bricks);

    const std::vector<Ref<ItemPart>>& Parts() const { return _parts; }
    void SetParts(std::vector<Ref<ItemPart>> parts) { _parts = std::move(parts); }
    int DesignId() const { return _designId; }
    void SetDesignId(int designId) { _designId = designId; }

private:
    std::vector<Ref<ItemPart>> _parts;
    int _designId = 0;
};

}  // namespace KIVO::PIXOM
