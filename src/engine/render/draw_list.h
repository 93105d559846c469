#pragma once

#include <array>
#include <memory>
#include <span>
#include <vector>

#include "engine/render/texture.h"

namespace KIVO {

/// Lower left, upper left, upper right, lower right, as the quad's own content sees them.
using Corners = std::array<Vec2, 4>;

/// The corners of `rect`, moved by the x and y rows of `transform`.
Corners CornersOf(const Rect& rect, const Mat4& transform = Mat4(1));
/// The smallest upright rectangle around them.
Rect BoundsOf(const Corners& corners);

struct DrawVertex {
    Vec2 position{0};
    Vec2 uv{0};
    Color32 color{255, 255, 255, 255};
};

/// Flat shapes in screen pixels from the lower left, drawn in the order added. Colours are sRGB and blend as they do
/// in a drawing program. Neighbours with the same texture, clip and mask are drawn in one call.
class DrawList {
public:
    static constexpr Rect WHOLE_TEXTURE{0, 0, 1, 1};

    struct Clip {
        Rect bounds;   ///< what all the open clips and masks have in common
        Rect rounded;  ///< the innermost clip that has a corner radius
        float radius = 0;
        std::shared_ptr<Texture> mask;  ///< the innermost mask
        Corners maskCorners{};
        Rect maskUv;

        bool operator==(const Clip&) const = default;
    };

    struct Batch {
        std::shared_ptr<Texture> texture;  ///< null for plain colour
        Clip clip;
        size_t firstVertex = 0, vertexCount = 0;
    };

    explicit DrawList(Vec2 screenSize);

    /// `color` multiplies the texture, which may be null.
    void AddQuad(const Corners& corners, Color color, const std::shared_ptr<Texture>& texture = nullptr,
                 const Rect& uv = WHOLE_TEXTURE);
    void AddRect(const Rect& rect, Color color, const std::shared_ptr<Texture>& texture = nullptr,
                 const Rect& uv = WHOLE_TEXTURE);
    /// Three vertices for each triangle, in either winding.
    void AddTriangles(std::span<const DrawVertex> vertices, const std::shared_ptr<Texture>& texture = nullptr);

    /// Until `PopClip`, only what lies inside `rect` shows. Rectangles nest; of nested corner radii the innermost
    /// holds.
    void PushClip(const Rect& rect, float cornerRadius = 0);
    void PopClip();
    /// Until `PopMask`, things show as far as the texture, laid over that parallelogram, is opaque. Of nested masks the
    /// outer ones clip by their bounds only.
    void PushMask(const Corners& corners, std::shared_ptr<Texture> texture, const Rect& uv = WHOLE_TEXTURE);
    void PopMask() { PopClip(); }
    /// Nothing outside this shows at present.
    const Rect& ClipBounds() const { return _clips.back().bounds; }

    const std::vector<DrawVertex>& Vertices() const { return _vertices; }
    const std::vector<Batch>& Batches() const { return _batches; }

private:
    std::vector<DrawVertex> _vertices;
    std::vector<Batch> _batches;
    std::vector<Clip> _clips;
};

}  // namespace KIVO
