/*
 * Collects triangles into one vertex array and splits it into batches to be drawn in order. Quads
 * and rectangles end in AddTriangles, which stamps each batch with the top of the clip stack. A
 * push copies the top entry and narrows it, so the top alone describes all open clips.
 */
#include "engine/render/draw_list.h"

namespace KIVO {

Corners CornersOf(const Rect& rect, const Mat4& transform) {
    const Vec2 origin = transform * Vec4(rect.Min(), 0, 1);
    // Sides are directions, so the translation enters through the origin only.
    const Vec2 right = Vec2(transform[0]) * rect.width, up = Vec2(transform[1]) * rect.height;
    return {origin, origin + up, origin + up + right, origin + right};
}

Rect BoundsOf(const Corners& c) {
    return Rect::FromCorners(glm::min(glm::min(c[0], c[1]), glm::min(c[2], c[3])),
                             glm::max(glm::max(c[0], c[1]), glm::max(c[2], c[3])));
}

DrawList::DrawList(Vec2 screenSize) : _clips{{.bounds = Rect::FromCorners({0, 0}, screenSize)}} {}

void DrawList::AddQuad(const Corners& corners, Color color, const std::shared_ptr<Texture>& texture, const Rect& uv) {
    // A coarse test by bounding box; a quad partly outside is added whole and cut when drawn.
    if (color.a <= 0 || !BoundsOf(corners).Overlaps(ClipBounds())) return;
    const Corners uvs = CornersOf(uv);
    const Color32 packed = color.ToColor32();
    const auto at = [&](int corner) { return DrawVertex{corners[corner], uvs[corner], packed}; };
    AddTriangles(std::array{at(0), at(1), at(2), at(0), at(2), at(3)}, texture);
}

void DrawList::AddRect(const Rect& rect, Color color, const std::shared_ptr<Texture>& texture, const Rect& uv) {
    AddQuad(CornersOf(rect), color, texture, uv);
}

void DrawList::AddTriangles(std::span<const DrawVertex> vertices, const std::shared_ptr<Texture>& texture) {
    // Seven vertices become six: a leftover would shift the corners of every later triangle in the
    // batch.
    vertices = vertices.first(vertices.size() / 3 * 3);
    const Clip& clip = _clips.back();
    if (vertices.empty() || clip.bounds.width <= 0 || clip.bounds.height <= 0) return;
    // Only the last batch is compared, which keeps the order: textures A, B, A make three batches.
    if (_batches.empty() || _batches.back().texture != texture || _batches.back().clip != clip) {
        _batches.push_back({texture, clip, _vertices.size()});
    }
    _batches.back().vertexCount += vertices.size();
    _vertices.insert(_vertices.end(), vertices.begin(), vertices.end());
}

void DrawList::PushClip(const Rect& rect, float cornerRadius) {
    Clip clip = _clips.back();
    clip.bounds = clip.bounds.Intersection(rect);
    if (cornerRadius > 0) {
        // The full rectangle, not the intersection, so that the corners stay where the shape has
        // them.
        clip.rounded = rect;
        // A radius of 30 on 40 by 20 becomes 10, as the arcs may not pass the middle.
        clip.radius = std::min({cornerRadius, rect.width / 2, rect.height / 2});
    }
    _clips.push_back(std::move(clip));
}

void DrawList::PushMask(const Corners& corners, std::shared_ptr<Texture> texture, const Rect& uv) {
    PushClip(BoundsOf(corners));
    // Taken after the push, which may move the stack's storage.
    Clip& clip = _clips.back();
    clip.mask = std::move(texture);
    clip.maskCorners = corners;
    clip.maskUv = uv;
}

void DrawList::PopClip() {
    // The bottom entry stays even after one pop too many, since ClipBounds and the pushes read the
    // last entry.
    if (_clips.size() > 1) _clips.pop_back();
}

}  // namespace KIVO
