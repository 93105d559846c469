#include "engine/ui/shape_sheet.h"

#include "engine/engine_local.h"

namespace KIVO::UI {
namespace {

constexpr int SHEET = 512;
constexpr float BLUR = 24;  ///< pixels over which the shadow fades

/// Distance from a rounded box's edge, negative inside. `half` is half the box, `radius` its corners'.
float RoundedDistance(Vec2 point, Vec2 half, float radius) {
    const Vec2 q = glm::abs(point) - half + Vec2(radius);
    return glm::length(glm::max(q, Vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

/// Paints into `image` the square at `origin` of `size` pixels by the coverage that `shape` gives for each pixel
/// centre relative to the square's centre.
template <class Shape>
void Paint(Image& image, Vec2 origin, Vec2 size, const Shape& shape) {
    for (int y = 0; y < int(size.y); ++y) {
        for (int x = 0; x < int(size.x); ++x) {
            const Vec2 p = Vec2(x + 0.5f, y + 0.5f) - size / 2.0f;
            image.At(int(origin.x) + x, int(origin.y) + y).a = uint8_t(std::lround(Clamp01(shape(p)) * 255));
        }
    }
}

std::shared_ptr<Sprite> Cut(const std::shared_ptr<Texture>& texture, Rect rect, float border) {
    auto sprite = Sprite::Create(texture, {border, border, border, border});
    sprite->rect = rect;
    return sprite;
}

}  // namespace

const ShapeSheet& ShapeSheet::Current() {
    return EngineLocal<ShapeSheet>();
}

ShapeSheet::ShapeSheet() {
    Image pixels(SHEET, SHEET, {255, 255, 255, 0});
    const float corner = CORNER_PIXELS, side = 2 * corner + 4;
    // Each shape keeps 16 pixels clear of the others, so that no neighbour bleeds in when the sheet is drawn small.
    const float diameter = 2 * CIRCLE_PIXELS, shadowSide = side + 2 * BLUR;
    const Vec2 whiteAt{0, 0}, roundedAt{24, 0}, shadowAt{roundedAt.x + side + 20, 0};
    const Vec2 circleAt{24, shadowSide + 20}, ringAt{circleAt.x + diameter + 20, circleAt.y};
    Paint(pixels, whiteAt, {16, 16}, [](Vec2) { return 1.0f; });
    Paint(pixels, roundedAt, {side, side}, [&](Vec2 p) { return 0.5f - RoundedDistance(p, Vec2(side / 2), corner); });
    Paint(pixels, circleAt, {diameter, diameter}, [&](Vec2 p) { return CIRCLE_PIXELS + 0.5f - glm::length(p); });
    const float thickness = diameter / 10;
    Paint(pixels, ringAt, {diameter, diameter}, [&](Vec2 p) {
        const float d = glm::length(p);
        return std::min(CIRCLE_PIXELS + 0.5f - d, d - (CIRCLE_PIXELS - thickness) + 0.5f);
    });
    Paint(pixels, shadowAt, {shadowSide, shadowSide}, [&](Vec2 p) {
        const float d = RoundedDistance(p, Vec2(side / 2), corner);
        const float t = Clamp01((d + BLUR / 2) / BLUR);
        return (1 - t) * (1 - t) * 0.6f;
    });

    texture = Texture::Create(std::move(pixels));
    texture->name = "UI shapes";
    white = Cut(texture, {4, 4, 8, 8}, 0);
    rounded = Cut(texture, {roundedAt.x, roundedAt.y, side, side}, corner);
    circle = Cut(texture, {circleAt.x, circleAt.y, diameter, diameter}, 0);
    ring = Cut(texture, {ringAt.x, ringAt.y, diameter, diameter}, 0);
    shadow = Cut(texture, {shadowAt.x, shadowAt.y, shadowSide, shadowSide}, corner + BLUR);
}

}  // namespace KIVO::UI
