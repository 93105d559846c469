#pragma once

#include <memory>

#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace KIVO {

/// Draws a sprite in its object's xy plane, facing a camera that looks along z, at `Sprite::pixelsPerUnit`. Sprites
/// are unlit and blended by their alpha, with the transparent renderers: by sorting order, then from back to front.
class SpriteRenderer final : public Component {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::shared_ptr<Sprite> shared) : sprite(std::move(shared)) {}

    /// In the object's own units, around the pivot.
    Rect LocalRect() const;

    std::shared_ptr<Sprite> sprite;
    Color color = Color::White();  ///< multiplies the sprite
    bool flipX = false, flipY = false;
    int sortingOrder = 0;  ///< higher draws later, whatever the depth; transparent renderers have 0
    /// Shows only where a `SpriteMask` covers the screen.
    bool visibleInsideMask = false;

private:
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Component> Copy() const override { return std::make_unique<SpriteRenderer>(*this); }

    size_t _place = 0;
};

}  // namespace KIVO
