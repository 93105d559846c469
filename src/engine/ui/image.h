#pragma once

#include "engine/ui/graphic.h"

namespace KIVO::UI {

/// A sprite in a rectangle: whole, in nine slices that keep their corners, or filled part of the way.
class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };

    /// Null draws plain `color`.
    std::shared_ptr<Sprite> sprite;
    Type type = Type::Simple;
    /// Simple and filled: the sprite keeps its shape, centred in the rectangle.
    bool preserveAspect = false;
    /// Sliced: canvas units for each pixel of the sprite's border.
    float borderScale = 1;
    bool fillCenter = true;

    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1;  ///< 0 to 1
    /// Horizontal: from the left, or the right when set; vertical: from the bottom or the top; radial: from the top,
    /// clockwise, or counter-clockwise when set.
    bool fillFromEnd = false;

    /// The sprite's size in pixels, one to a unit.
    std::optional<Vec2> PreferredSize(float width) const override;
    /// Where the sprite shows, for a rectangle: all of it, or less with `preserveAspect`.
    Rect DrawnRect(const Rect& rect) const;

    std::unique_ptr<Component> Copy() const override { return std::make_unique<Image>(*this); }

protected:
    void Fill(DrawList& list, const Mat4& toScreen, const Rect& rect, Color drawn) override;

private:
    void FillRadial(DrawList& list, const Mat4& toScreen, const Rect& rect, Color drawn) const;
};

/// A texture as it stands, such as a camera picture, in a rectangle.
class RawImage final : public Graphic {
public:
    std::shared_ptr<Texture> texture;
    Rect uvRect = DrawList::WHOLE_TEXTURE;

    std::optional<Vec2> PreferredSize(float width) const override;
    std::unique_ptr<Component> Copy() const override { return std::make_unique<RawImage>(*this); }

protected:
    void Fill(DrawList& list, const Mat4& toScreen, const Rect& rect, Color drawn) override;
};

/// A soft shade under a rounded shape of the same rectangle, a little lower. Put it before the shape's own graphic.
class Shadow final : public Graphic {
public:
    Shadow() { raycastTarget = false; }
    float cornerRadius = 44;  ///< canvas units, as the shape's
    Vec2 offset{0, -10};
    float spread = 14;  ///< canvas units that the shade reaches past the shape

    std::unique_ptr<Component> Copy() const override { return std::make_unique<Shadow>(*this); }

protected:
    void Fill(DrawList& list, const Mat4& toScreen, const Rect& rect, Color drawn) override;
};

/// Draws `sprite` over `rect` in nine slices whose borders are `borderScale` units a pixel, less where the rectangle
/// is too small for them.
void DrawSliced(DrawList& list, const Mat4& toScreen, const Rect& rect, Color color, const Sprite& sprite,
                float borderScale, bool fillCenter = true);

/// Canvas units for each border pixel of the theme's rounded shape, for corners of `radius` units.
float RoundedBorderScale(float radius);

/// The texture of one white pixel that plain colours draw with, so that they batch with sprites of the theme's sheet.
const std::shared_ptr<Sprite>& WhiteSprite();

}  // namespace KIVO::UI
