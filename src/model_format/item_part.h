#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/math.h"
#include "engine/scene/component.h"
#include "model_format/pixom.h"

namespace KIVO {
class MeshRenderer;
}

namespace KIVO::PIXOM {

/// A built part of a model. Its object carries a mesh renderer, or has children that do: "Material_0", "Material_1",
/// … for the material surfaces and "Decoration_0", … for the decoration surfaces, whose textures are named by
/// decoration id. Material names begin with the material id.
class ItemPart final : public Component {
public:
    /// The leading digits of a material's name: its id, or the empty text.
    static std::string TrimMatName(std::string_view matName);

    /// Its own renderer alone, when it has one; else those of its direct children in order.
    std::vector<MeshRenderer*> GetPartRenderers() const;
    /// World bounds of the enabled renderers of `GetPartRenderers`.
    std::vector<Bounds> GetBounds() const;
    /// Their union, its size multiplied by `scale` unless that is (0, 0, 0); the zero box without any.
    Bounds GetWholePartBounds(Vec3 scale) const;

    /// The part's "materials" attribute: a repeated material is written as 0. Throws `ArgumentException` for a
    /// material surface without a renderer or material.
    std::string GetMaterialsString() const;
    /// The "decoration" attribute: texture names of the decoration surfaces, 0 for one without a texture.
    std::string GetDecorationsString() const;
    /// The "transformation" attribute of the part's bone: its world rotation and position.
    std::string GetBoneTransformationString() const;

    /// What the part was built from; only kept here.
    Pixom::Brick::Part pixomPart;

private:
    std::unique_ptr<Component> Copy() const override { return std::make_unique<ItemPart>(*this); }
};

}  // namespace KIVO::PIXOM
