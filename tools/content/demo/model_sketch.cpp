/*
 * Turns a model into flat shaded Cairo polygons with the painter's algorithm. `Collect` walks the
 * node tree and gathers the triangles that face the viewer, in view space; `AddSplit` cuts them
 * small and gives them their depth; then `SketchModel` fits them to the area, sorts them and
 * paints the farthest first. The view is a pure rotation without perspective, so z serves directly
 * as depth.
 */
#include "content/demo/model_sketch.h"

namespace KIVO::Content {
namespace {

struct Triangle {
    std::array<Vec3, 3> corners;  ///< in view space: x right, y up, z away from the viewer
    Color color;
    // Mean z of the corners, set by `AddSplit`; triangles fresh from `Collect` hold 0, so
    // splitting has to come before sorting.
    float depth;
};

/// Splits a triangle along its longest edge until every edge is shorter than `limit`, so that ordering by depth has
/// small pieces to sort and big faces no longer cover what stands in front of them.
void AddSplit(const Triangle& triangle, float limit, std::vector<Triangle>& out) {
    // Edge i runs from corner i to corner (i + 1) % 3. With edges 3, 4, 5 and a limit of 4.5, the
    // 5 is halved and both pieces, 2.5, 2.5, 4 and 2.5, 3, 2.5, are kept. The limit must be above
    // zero, or the recursion would go on halving.
    const auto& c = triangle.corners;
    const float lengths[] = {glm::length(c[1] - c[0]), glm::length(c[2] - c[1]), glm::length(c[0] - c[2])};
    const int longest = int(std::ranges::max_element(lengths) - lengths);
    if (lengths[longest] <= limit) {
        Triangle piece = triangle;
        piece.depth = (c[0].z + c[1].z + c[2].z) / 3;
        out.push_back(piece);
        return;
    }
    const int a = longest, b = (longest + 1) % 3, other = (longest + 2) % 3;
    const Vec3 middle = (c[size_t(a)] + c[size_t(b)]) * 0.5f;
    // Both halves keep the winding of the whole, which the facing test and the shading rely on
    // when they are painted.
    Triangle first = triangle, second = triangle;
    first.corners = {c[size_t(a)], middle, c[size_t(other)]};
    second.corners = {middle, c[size_t(b)], c[size_t(other)]};
    AddSplit(first, limit, out);
    AddSplit(second, limit, out);
}

void Collect(const GltfModel& model, int index, const Mat4& parent, const Mat4& view, std::vector<Triangle>& out) {
    const GltfNode& node = model.nodes[size_t(index)];
    const Mat4 world = parent * ComposeMatrix(node.position, node.rotation, node.scale);
    if (node.mesh >= 0) {
        const MeshData& data = model.meshes[size_t(node.mesh)]->Data();
        const Color color = model.meshColors[size_t(node.mesh)].value_or(Color::Hex(0xdddddd));
        const Mat4 toView = view * world;
        // Three indices make a triangle; `i + 2` leaves out an incomplete last one and copes with
        // an empty list.
        for (size_t i = 0; i + 2 < data.indices.size(); i += 3) {
            Triangle triangle{.color = color};
            for (size_t k = 0; k < 3; ++k)
                triangle.corners[k] = Vec3(toView * Vec4(data.positions[data.indices[i + k]], 1));
            // With z pointing away from the viewer, a front has a negative z here: (0,0,0),
            // (0,1,0), (1,0,0) run clockwise on the page and give (0,0,-1).
            const Vec3 normal =
                glm::cross(triangle.corners[1] - triangle.corners[0], triangle.corners[2] - triangle.corners[0]);
            if (normal.z < 0) out.push_back(triangle);  // only fronts that face the viewer
        }
    }
    for (int child : node.children) Collect(model, child, world, view, out);
}

}  // namespace

void SketchModel(cairo_t* cairo, const GltfModel& model, Rect area, float yawDegrees, float pitchDegrees) {
    // The yaw on the right is applied first, then the pitch. A pitch of 22 moves the point (0,0,1)
    // up to y = 0.37, which is the look from above.
    const Mat4 view = glm::mat4_cast(glm::angleAxis(glm::radians(-pitchDegrees), Vec3(1, 0, 0)) *
                                     glm::angleAxis(glm::radians(yawDegrees), Vec3(0, 1, 0)));
    std::vector<Triangle> triangles;
    for (int root : model.roots) Collect(model, root, Mat4(1), view, triangles);
    if (triangles.empty()) return;
    {
        Vec3 low(1e9f), high(-1e9f);
        for (const Triangle& t : triangles) {
            for (const Vec3& c : t.corners) low = glm::min(low, c), high = glm::max(high, c);
        }
        // 4% of the box's diagonal, depth included, so the fineness follows the model's own size.
        // It is above zero because each collected triangle has an area.
        const float limit = glm::length(high - low) * 0.04f;
        std::vector<Triangle> pieces;
        for (const Triangle& t : triangles) AddSplit(t, limit, pieces);
        triangles = std::move(pieces);
    }

    Vec2 min(1e9f), max(-1e9f);
    for (const Triangle& t : triangles) {
        for (const Vec3& c : t.corners) min = glm::min(min, Vec2(c)), max = glm::max(max, Vec2(c));
    }
    // The minimum keeps the divisions off zero. A drawing of 2 by 1 in an area of 400 by 300 gets
    // min(200, 300) * 0.92 = 184 and so a small margin.
    const Vec2 size = glm::max(max - min, Vec2(1e-6f));
    const float scale = std::min(area.width / size.x, area.height / size.y) * 0.92f;
    const Vec2 middle = (min + max) * 0.5f;
    const auto toPage = [&](Vec3 p) {
        return Vec2(area.x + area.width / 2 + (p.x - middle.x) * scale,
                    area.y + area.height / 2 - (p.y - middle.y) * scale);
    };

    // Larger z is farther away and comes first; equal depths keep the order of collection.
    std::ranges::stable_sort(triangles, [](const Triangle& a, const Triangle& b) { return a.depth > b.depth; });
    const Vec3 light = glm::normalize(Vec3(-0.45f, 0.8f, -0.55f));
    cairo_set_line_join(cairo, CAIRO_LINE_JOIN_ROUND);
    for (const Triangle& t : triangles) {
        const Vec3 normal = glm::cross(t.corners[1] - t.corners[0], t.corners[2] - t.corners[0]);
        if (normal.z >= 0 || glm::length(normal) == 0) continue;  // its front faces away
        // The light is fixed in view space, so it does not turn with the model. A face looking
        // straight at the viewer gets 0.45 + 0.6 * 0.51 = 0.76; the full 1.05 is why the colours
        // are capped at 1.
        const float lit = 0.45f + 0.6f * std::max(0.0f, glm::dot(glm::normalize(normal), light));
        const Color c = t.color;
        cairo_new_path(cairo);
        for (const Vec3& corner : t.corners) {
            const Vec2 p = toPage(corner);
            cairo_line_to(cairo, p.x, p.y);
        }
        cairo_close_path(cairo);
        cairo_set_source_rgba(cairo, std::min(1.0f, c.r * lit), std::min(1.0f, c.g * lit), std::min(1.0f, c.b * lit),
                              1);
        // The thin stroke in the same colour covers the hairline gaps that antialiasing leaves
        // between neighbouring pieces.
        cairo_fill_preserve(cairo);
        cairo_set_line_width(cairo, 0.8);
        cairo_stroke(cairo);
    }
}

}  // namespace KIVO::Content
