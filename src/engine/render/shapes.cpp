/*
 * Builds triangle meshes and a gradient picture by calculation. The primitives return plain
 * MeshData, Append merges such pieces into one, and Brick joins a box and its studs that way
 * before it makes a single Mesh of them. Triangles run counterclockwise as seen from outside, and
 * new faces must keep to that.
 */
#include "engine/render/shapes.h"

#include <array>
#include <cmath>
#include <numbers>

namespace KIVO::Shapes {
namespace {

constexpr float STUD_RADIUS = 0.3f, STUD_HEIGHT = 0.18f;
constexpr float GAP = 0.02f;  // between neighbouring bricks, so that their edges show

}  // namespace

// Bends a grid on each of the six box faces onto the rounded shape. The sides of `size` must be
// positive, since the texture coordinates divide by them.
MeshData RoundedBox(Vec3 size, float radius) {
    const Vec3 half = size / 2.0f;
    radius = std::clamp(radius, 0.0f, std::min({half.x, half.y, half.z}));
    const Vec3 inner = half - radius;
    MeshData data;
    // Grid lines along each side: three steps through each rounded edge, one across the flat middle.
    const auto steps = [&](float h, float in) {
        // For h = 0.49 and a radius of 0.06, `in` is 0.43 and the lines lie at -0.49, -0.47,
        // -0.45, -0.43 and their mirror images.
        return std::array{-h, -in - radius * 2 / 3, -in - radius / 3, -in, in, in + radius / 3, in + radius * 2 / 3, h};
    };
    for (const Vec3& normal : {VEC_RIGHT, -VEC_RIGHT, VEC_UP, -VEC_UP, VEC_FORWARD, -VEC_FORWARD}) {
        const Vec3 up = normal.y == 0 ? VEC_UP : VEC_FORWARD;
        // In this order of factors, up x right gives the normal back, which the winding below
        // relies on.
        const Vec3 right = glm::cross(normal, up);
        const auto first = static_cast<uint32_t>(data.positions.size());
        const auto along = [](Vec3 axis, Vec3 v) { return glm::dot(glm::abs(axis), v); };
        const auto us = steps(along(right, half), along(right, inner));
        const auto vs = steps(along(up, half), along(up, inner));
        for (float u : us) {
            for (float v : vs) {
                const Vec3 onCube = normal * half + right * u + up * v;
                // The surface lies `radius` away from the nearest point of the inner box. A corner
                // at 0.49 on each axis has its core at 0.43 and ends near 0.465. Faces that meet
                // get the same position and normal along their common edge, so the shading shows
                // no seam.
                const Vec3 core = glm::clamp(onCube, -inner, inner);
                const Vec3 out = onCube - core;
                // With a radius of 0 there is no outward direction, so the face's normal serves.
                const Vec3 n = glm::length(out) > 1e-6f ? glm::normalize(out) : normal;
                data.positions.push_back(core + n * radius);
                data.normals.push_back(n);
                data.uvs.emplace_back((u / along(right, half) + 1) / 2, (v / along(up, half) + 1) / 2);
            }
        }
        const uint32_t columns = vs.size();
        for (uint32_t i = 0; i + 1 < us.size(); ++i) {
            for (uint32_t j = 0; j + 1 < columns; ++j) {
                const uint32_t a = first + i * columns + j, b = a + 1, c = a + columns + 1, d = a + columns;
                data.indices.insert(data.indices.end(), {a, b, c, a, c, d});
            }
        }
    }
    return data;
}

// With 20 segments, the side's rings take vertices 0 to 20 and 21 to 41, the cap's rim 42 to 62
// and its centre 63. `height` must not be zero, as v divides by it.
MeshData Cylinder(float radius, float height, int segments) {
    MeshData data;
    const auto ring = [&](float y, bool side) {
        // The extra last vertex repeats the first position with u = 1, or the texture would run
        // backwards across the last segment.
        for (int i = 0; i <= segments; ++i) {
            const float angle = 2 * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(segments);
            const Vec3 out(std::cos(angle), 0, std::sin(angle));
            data.positions.push_back(out * radius + VEC_UP * y);
            data.normals.push_back(side ? out : VEC_UP);
            data.uvs.emplace_back(static_cast<float>(i) / static_cast<float>(segments), y / height);
        }
    };
    const auto stride = static_cast<uint32_t>(segments + 1);
    ring(0, true);
    ring(height, true);
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        data.indices.insert(data.indices.end(), {i, i + stride, i + stride + 1, i, i + stride + 1, i + 1});
    }
    const auto capRing = static_cast<uint32_t>(data.positions.size());
    // The rim is laid down again because the cap needs upward normals where the side has outward
    // ones.
    ring(height, false);
    const auto centre = static_cast<uint32_t>(data.positions.size());
    data.positions.push_back(VEC_UP * height);
    data.normals.push_back(VEC_UP);
    data.uvs.emplace_back(0.5f, 1.0f);
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        data.indices.insert(data.indices.end(), {centre, capRing + i + 1, capRing + i});
    }
    return data;
}

// `part` must not be `whole` itself, which grows inside the loop.
void Append(MeshData& whole, const MeshData& part, const Mat4& placement) {
    const auto first = static_cast<uint32_t>(whole.positions.size());
    // The inverse transpose keeps normals perpendicular under uneven scaling; the placement must
    // be invertible for it.
    const glm::mat3 turn = glm::transpose(glm::inverse(glm::mat3(placement)));
    for (size_t i = 0; i < part.positions.size(); ++i) {
        whole.positions.push_back(placement * Vec4(part.positions[i], 1));
        whole.normals.push_back(glm::normalize(turn * part.normals[i]));
        whole.uvs.push_back(part.uvs.empty() ? Vec2(0) : part.uvs[i]);
    }
    for (const uint32_t index : part.indices) whole.indices.push_back(first + index);
}

// `height` must be at least 2 because of the divisor: of 256 rows, row 0 gets fraction 0 and row
// 255 gets 1.
std::shared_ptr<Texture> VerticalGradient(Color bottom, Color top, int height) {
    Image picture(1, height);
    for (int y = 0; y < height; ++y) picture.At(0, y) = Mix(bottom, top, float(y) / float(height - 1)).ToColor32();
    return Texture::Create(std::move(picture), {.mipmaps = false});
}

std::shared_ptr<Mesh> Brick(int studsX, int studsZ, float height) {
    const Vec3 size(static_cast<float>(studsX) - GAP, height - GAP, static_cast<float>(studsZ) - GAP);
    MeshData data;
    Mat4 lift(1);
    // For a height of 1.2 the box then spans y from 0.01 to 1.19.
    lift[3] = Vec4(0, height / 2, 0, 1);
    Append(data, RoundedBox(size, 0.06f), lift);
    const MeshData stud = Cylinder(STUD_RADIUS, STUD_HEIGHT);
    for (int x = 0; x < studsX; ++x) {
        for (int z = 0; z < studsZ; ++z) {
            Mat4 place(1);
            // Four studs in a row lie at -1.5, -0.5, 0.5 and 1.5. They start level with the box's
            // top, which hides their open bottoms.
            place[3] = Vec4(static_cast<float>(x) - static_cast<float>(studsX - 1) / 2, height - GAP / 2,
                            static_cast<float>(z) - static_cast<float>(studsZ - 1) / 2, 1);
            Append(data, stud, place);
        }
    }
    auto mesh = Mesh::Create(std::move(data));
    mesh->name = "Brick " + std::to_string(studsX) + "x" + std::to_string(studsZ);
    return mesh;
}

}  // namespace KIVO::Shapes
