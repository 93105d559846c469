/*
 * Turns sprites, textures and soft shades into textured quads and triangles on the draw list.
 * Image::Fill first narrows its area with DrawnRect, then goes by type: nine slices, one whole
 * quad, a cropped quad or a radial fan. Shadow reuses the nine-slice routine with a grown
 * rectangle. Plain colours and the shade take their sprites from the shared ShapeSheet, so that
 * sheet must be available when they draw.
 */
#include "engine/ui/image.h"

#include <numbers>

#include "engine/ui/shape_sheet.h"

namespace KIVO::UI {
namespace {

// The sub-rectangle between two pairs of fractions of `r`. It serves positions and texture
// coordinates alike, which keeps the two in step when a fill is cropped.
Rect Lerp(const Rect& r, float x0, float y0, float x1, float y1) {
    return Rect::FromCorners({r.x + r.width * x0, r.y + r.height * y0}, {r.x + r.width * x1, r.y + r.height * y1});
}

}  // namespace

const std::shared_ptr<Sprite>& WhiteSprite() {
    return ShapeSheet::Current().white;
}

std::optional<Vec2> Image::PreferredSize(float /*width*/) const {
    if (!sprite) return std::nullopt;
    return sprite->rect.Size();
}

Rect Image::DrawnRect(const Rect& rect) const {
    // Nine slices stretch to the whole rectangle, so aspect does not apply to them; the height
    // checks keep the divisions below from dividing by zero.
    if (!preserveAspect || !sprite || type == Type::Sliced || sprite->rect.height <= 0 || rect.height <= 0) {
        return rect;
    }
    const float aspect = sprite->rect.width / sprite->rect.height;
    Vec2 size = rect.Size();
    // The side that is too long is cut to fit. A 200 by 100 sprite in a 100 by 100 rectangle has
    // aspect 2, so the width stays 100, the height becomes 50, and centring leaves 25 free above
    // and below.
    if (size.x / size.y > aspect) {
        size.x = size.y * aspect;
    } else {
        size.y = size.x / aspect;
    }
    const Vec2 min = rect.Center() - size / 2.0f;
    return {min.x, min.y, size.x, size.y};
}

void Image::Fill(DrawList& list, const Mat4& toScreen, const Rect& area, Color drawn) {
    const std::shared_ptr<Sprite>& shown = sprite && sprite->texture ? sprite : WhiteSprite();
    const Rect rect = DrawnRect(area);
    if (type == Type::Sliced && sprite)
        return DrawSliced(list, toScreen, rect, drawn, *sprite, borderScale, fillCenter);
    // Also takes a sliced image without a sprite, which has no borders to cut along and is drawn
    // as a plain quad.
    if (type != Type::Filled) return list.AddQuad(CornersOf(rect, toScreen), drawn, shown->texture, shown->Uv());
    const float amount = Clamp01(fillAmount);
    if (amount <= 0) return;
    if (fillMethod == FillMethod::Radial360) return FillRadial(list, toScreen, rect, drawn);
    const bool horizontal = fillMethod == FillMethod::Horizontal;
    // With an amount of 0.25 the shown part runs from 0 to 0.25, or from 0.75 to 1 with
    // `fillFromEnd`. Rectangle and texture are cropped by the same fractions, so the picture is
    // uncovered rather than squeezed.
    const float from = fillFromEnd ? 1 - amount : 0, to = fillFromEnd ? 1 : amount;
    const Rect part = horizontal ? Lerp(rect, from, 0, to, 1) : Lerp(rect, 0, from, 1, to);
    const Rect uvs = horizontal ? Lerp(shown->Uv(), from, 0, to, 1) : Lerp(shown->Uv(), 0, from, 1, to);
    list.AddQuad(CornersOf(part, toScreen), drawn, shown->texture, uvs);
}

void DrawSliced(DrawList& list, const Mat4& toScreen, const Rect& rect, Color drawn, const Sprite& sprite,
                float borderScale, bool fillCenter) {
    const SpriteBorder& b = sprite.border;
    const Rect uv = sprite.Uv();
    const Vec2 texel = uv.Size() / sprite.rect.Size();
    // Borders shrink together where the rectangle is smaller than they are.
    float scale = borderScale;
    // Two borders of 20 pixels in a width of 30 bring a scale of 1 down to 0.75: each takes 15
    // units and the middle column is left with no width, so it is skipped below. Both axes share
    // the smaller scale, which keeps the corners in proportion.
    if (b.left + b.right > 0) scale = std::min(scale, rect.width / (b.left + b.right));
    if (b.bottom + b.top > 0) scale = std::min(scale, rect.height / (b.bottom + b.top));
    const float xs[4] = {rect.x, rect.x + b.left * scale, rect.x + rect.width - b.right * scale, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + b.bottom * scale, rect.y + rect.height - b.top * scale, rect.y + rect.height};
    // Texture cuts use the unscaled border: scaling changes how large a corner is drawn, not which
    // pixels it shows.
    const float us[4] = {uv.x, uv.x + b.left * texel.x, uv.x + uv.width - b.right * texel.x, uv.x + uv.width};
    const float vs[4] = {uv.y, uv.y + b.bottom * texel.y, uv.y + uv.height - b.top * texel.y, uv.y + uv.height};
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            if (row == 1 && column == 1 && !fillCenter) continue;
            const Rect part = Rect::FromCorners({xs[column], ys[row]}, {xs[column + 1], ys[row + 1]});
            if (part.width <= 0 || part.height <= 0) continue;
            const Rect partUv = Rect::FromCorners({us[column], vs[row]}, {us[column + 1], vs[row + 1]});
            list.AddQuad(CornersOf(part, toScreen), drawn, sprite.texture, partUv);
        }
    }
}

void Image::FillRadial(DrawList& list, const Mat4& toScreen, const Rect& rect, Color drawn) const {
    // A fan from the centre, from twelve o'clock, in steps of at most a degree or so.
    const std::shared_ptr<Sprite>& shown = sprite && sprite->texture ? sprite : WhiteSprite();
    const Rect uv = shown->Uv();
    const int steps = std::max(1, int(std::ceil(fillAmount * 96)));
    const float sweep = Clamp01(fillAmount) * 2 * std::numbers::pi_v<float> * (fillFromEnd ? 1 : -1);
    const Color32 packed = drawn.ToColor32();
    // The point on the rectangle's edge in the direction `angle`, as a fraction of it.
    const auto edge = [](float angle) {
        // Dividing by the larger component pushes the direction out to the unit square's edge:
        // angle 0 gives (0.5, 1), the top middle, and 45 degrees gives (1, 1), a corner. As these
        // are fractions, an oblong rectangle stretches the angles with it.
        const Vec2 d{std::sin(angle), std::cos(angle)};
        return Vec2(0.5f) + d / (2 * std::max(std::abs(d.x), std::abs(d.y)));
    };
    const auto vertex = [&](Vec2 f) {
        const Vec2 local = rect.Min() + f * rect.Size();
        return DrawVertex{Vec2(toScreen * Vec4(local, 0, 1)), uv.Min() + f * uv.Size(), packed};
    };
    std::vector<DrawVertex> fan;
    for (int i = 0; i < steps; ++i) {
        // Neighbouring triangles compute their shared edge from the same fraction of the sweep, so
        // no gap opens between them. The sweep is negative for a clockwise fill, and negating the
        // angles below turns it towards the right.
        const float a0 = sweep * float(i) / float(steps), a1 = sweep * float(i + 1) / float(steps);
        fan.push_back(vertex(Vec2(0.5f)));
        fan.push_back(vertex(edge(-a0)));
        fan.push_back(vertex(edge(-a1)));
    }
    list.AddTriangles(fan, shown->texture);
}

float RoundedBorderScale(float radius) {
    return radius / ShapeSheet::CORNER_PIXELS;
}

void Shadow::Fill(DrawList& list, const Mat4& toScreen, const Rect& rect, Color drawn) {
    // The shade's own sprite is wider than the rounded one by its blur on each side.
    const auto& sprite = ShapeSheet::Current().shadow;
    const float scale = RoundedBorderScale(cornerRadius);
    // If the sprite's border were 1.5 times CORNER_PIXELS, a radius of 44 and a spread of 14 would
    // give a blur of 22 + 14 = 36. The border is then drawn 44 + 36 = 80 units wide, so the
    // shade's straight edges begin where the shape's rounding ends, apart from the offset.
    const float blur = (sprite->border.left - ShapeSheet::CORNER_PIXELS) * scale + spread;
    const Rect grown{rect.x + offset.x - blur, rect.y + offset.y - blur, rect.width + 2 * blur, rect.height + 2 * blur};
    DrawSliced(list, toScreen, grown, drawn, *sprite, (cornerRadius + blur) / sprite->border.left);
}

std::optional<Vec2> RawImage::PreferredSize(float /*width*/) const {
    if (!texture) return std::nullopt;
    // Only the part that `uvRect` shows counts: half the width of a 1280 by 720 texture asks for
    // 640 by 720.
    return texture->Size() * Vec2(uvRect.width, uvRect.height);
}

void RawImage::Fill(DrawList& list, const Mat4& toScreen, const Rect& rect, Color drawn) {
    if (!texture) return;
    list.AddQuad(CornersOf(rect, toScreen), drawn, texture, uvRect);
}

}  // namespace KIVO::UI
