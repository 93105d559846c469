/*
 * Builds the vertices, flat normals and triangles of simple solids. Every solid is a set of flat
 * polygons passed to AddPolygon, which works out the normal and winding by taking the origin as
 * the inside. The shapes are therefore laid out around the origin, and callers need not care which
 * way round they list a polygon's corners. Faces share no vertices, which keeps the edges sharp.
 */
#include "content/model/shapes.h"

#include <numbers>

namespace KIVO::Content {
namespace {

/// Adds a flat convex polygon, split into a fan and turned so that its front faces away from the shape's centre.
void AddPolygon(MeshData& data, std::vector<Vec3> points) {
    // The points must follow the outline, and the first three must not lie on one line, or there
    // is no normal to normalize.
    Vec3 middle(0);
    for (const Vec3& p : points) middle += p;
    middle /= float(points.size());
    Vec3 normal = glm::cross(points[1] - points[0], points[2] - points[0]);
    // A normal that points back towards the origin means the corners run the wrong way round, so
    // both are turned.
    if (glm::dot(normal, middle) < 0) {
        std::ranges::reverse(points);
        normal = -normal;
    }
    normal = glm::normalize(normal);
    const auto first = uint32_t(data.positions.size());
    for (const Vec3& p : points) {
        data.positions.push_back(p);
        data.normals.push_back(normal);
    }
    // A polygon of n corners gives n - 2 triangles around its first corner, so a 28-sided cap
    // gives 26.
    for (uint32_t i = 1; i + 1 < points.size(); ++i)
        data.indices.insert(data.indices.end(), {first, first + i, first + i + 1});
}

// Builds a point from values for axes in any order; a, b and c must be 0, 1 and 2 in some order,
// so that no component stays unset.
Vec3 Axes(int a, float va, int b, float vb, int c, float vc) {
    Vec3 p;
    p[a] = va;
    p[b] = vb;
    p[c] = vc;
    return p;
}

}  // namespace

// Makes 6 faces, 12 cut edges and 8 corner triangles. Size and bevel must be above zero, since
// otherwise some of these shrink to a line without a normal.
MeshData BevelledBlock(Vec3 size, float bevel) {
    const Vec3 h = size * 0.5f;
    // Keeps at least a tenth of each half side flat. A side of 0.3 has a half of 0.15, so the
    // bevel stops at 0.135.
    bevel = std::min({bevel, h.x * 0.9f, h.y * 0.9f, h.z * 0.9f});
    const Vec3 in = h - Vec3(bevel);
    MeshData data;
    for (int a = 0; a < 3; ++a) {
        // Taking the next axis round gives the pairs xy, yz and zx once each, with four sign
        // combinations per pair: 12 edges, none twice.
        const int b = (a + 1) % 3, c = (a + 2) % 3;
        for (float s : {-1.0f, 1.0f}) {
            // The face of axis a.
            AddPolygon(data, {Axes(a, s * h[a], b, -in[b], c, -in[c]), Axes(a, s * h[a], b, in[b], c, -in[c]),
                              Axes(a, s * h[a], b, in[b], c, in[c]), Axes(a, s * h[a], b, -in[b], c, in[c])});
            // The cut edge between the faces of a and b.
            for (float t : {-1.0f, 1.0f}) {
                AddPolygon(data,
                           {Axes(a, s * h[a], b, t * in[b], c, -in[c]), Axes(a, s * in[a], b, t * h[b], c, -in[c]),
                            Axes(a, s * in[a], b, t * h[b], c, in[c]), Axes(a, s * h[a], b, t * in[b], c, in[c])});
            }
        }
    }
    // One triangle per corner closes the gap between three cut edges.
    for (float x : {-1.0f, 1.0f}) {
        for (float y : {-1.0f, 1.0f}) {
            for (float z : {-1.0f, 1.0f}) {
                AddPolygon(
                    data,
                    {{x * h.x, y * in.y, z * in.z}, {x * in.x, y * h.y, z * in.z}, {x * in.x, y * in.y, z * h.z}});
            }
        }
    }
    return data;
}

MeshData Wedge(Vec3 size) {
    const Vec3 h = size * 0.5f;
    MeshData data;
    // Centred on the middle of its bounding box, which lies inside the wedge's own centre's side of every face.
    const Vec3 lowFront0{-h.x, -h.y, -h.z}, lowFront1{h.x, -h.y, -h.z};
    const Vec3 lowBack0{-h.x, -h.y, h.z}, lowBack1{h.x, -h.y, h.z};
    const Vec3 top0{-h.x, h.y, h.z}, top1{h.x, h.y, h.z};
    // The slope runs through the origin, so AddPolygon could not tell its outside from there. This
    // point, the centroid of the triangular side, lies strictly inside.
    const Vec3 centre{0, -h.y / 3, h.z / 3};
    auto add = [&](std::vector<Vec3> points) {
        // The points are moved so that `centre` becomes the origin while AddPolygon decides;
        // normals do not change when a shape is shifted.
        for (Vec3& p : points) p -= centre;
        AddPolygon(data, points);
        // AddPolygon appended exactly as many vertices as there are points, so these last ones are
        // moved back.
        for (size_t i = data.positions.size() - points.size(); i < data.positions.size(); ++i)
            data.positions[i] += centre;
    };
    add({lowFront0, lowFront1, lowBack1, lowBack0});  // bottom
    add({lowBack0, lowBack1, top1, top0});            // back
    add({lowFront0, lowFront1, top1, top0});          // slope
    add({lowFront0, lowBack0, top0});                 // sides
    add({lowFront1, lowBack1, top1});
    return data;
}

// Stands along y with its middle at the origin, and needs at least 3 segments. With 28 it makes 2
// caps and 28 flat sides.
MeshData Cylinder(float radius, float height, int segments) {
    MeshData data;
    std::vector<Vec3> top, bottom;
    for (int i = 0; i < segments; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * float(i) / float(segments);
        const float x = radius * std::cos(angle), z = radius * std::sin(angle);
        top.emplace_back(x, height / 2, z);
        bottom.emplace_back(x, -height / 2, z);
    }
    AddPolygon(data, top);
    AddPolygon(data, bottom);
    for (int i = 0; i < segments; ++i) {
        // The remainder joins the last side to the first corner.
        const int j = (i + 1) % segments;
        AddPolygon(data, {bottom[size_t(i)], bottom[size_t(j)], top[size_t(j)], top[size_t(i)]});
    }
    return data;
}

MeshData Cone(float radius, float height, int segments) {
    MeshData data;
    std::vector<Vec3> bottom;
    for (int i = 0; i < segments; ++i) {
        const float angle = 2 * std::numbers::pi_v<float> * float(i) / float(segments);
        bottom.emplace_back(radius * std::cos(angle), -height / 3, radius * std::sin(angle));
    }
    // The origin divides the height 1 to 2, so a cone 3 high reaches from -1 to 2.
    const Vec3 tip{0, height * 2 / 3, 0};  // the centre of a cone is a third of the way up
    AddPolygon(data, bottom);
    for (int i = 0; i < segments; ++i) AddPolygon(data, {bottom[size_t(i)], bottom[size_t((i + 1) % segments)], tip});
    return data;
}

MeshData Wheel(float radius, float width, int segments) {
    MeshData data = Cylinder(radius, width, segments);
    // Swapping x and y lays the axle along x: the cap normal (0, 1, 0) becomes (1, 0, 0).
    for (Vec3& p : data.positions) p = {p.y, p.x, p.z};
    for (Vec3& n : data.normals) n = {n.y, n.x, n.z};
    // Swapping two axes mirrors the shape, so each triangle turns round.
    for (size_t i = 0; i < data.indices.size(); i += 3) std::swap(data.indices[i + 1], data.indices[i + 2]);
    return data;
}

}  // namespace KIVO::Content
