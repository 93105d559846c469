/*
 * Checks and completes triangle lists, and builds boxes and quads from them. Every mesh passes
 * through the constructor, which validates the lists, fills in missing normals and measures the
 * bounds. `SetVertices` later swaps the positions alone and measures again.
 */
#include "engine/render/mesh.h"

#include <stdexcept>

namespace KIVO {
namespace {

/// Each triangle counts by its area.
std::vector<Vec3> SmoothNormals(const MeshData& data) {
    // The cross product is twice as long as the triangle's area, so adding it unnormalised gives
    // the weighting. The indices must have been checked already, as they are used here directly.
    std::vector<Vec3> normals(data.positions.size(), Vec3(0));
    for (size_t i = 0; i < data.indices.size(); i += 3) {
        const uint32_t a = data.indices[i], b = data.indices[i + 1], c = data.indices[i + 2];
        const Vec3 face = glm::cross(data.positions[b] - data.positions[a], data.positions[c] - data.positions[a]);
        for (const uint32_t corner : {a, b, c}) normals[corner] += face;
    }
    // A vertex that no triangle uses, or whose faces cancel out, has a sum of zero; normalising
    // that would give NaN.
    for (Vec3& normal : normals) normal = glm::length(normal) > 0 ? glm::normalize(normal) : VEC_UP;
    return normals;
}

void AddFace(MeshData& data, Vec3 center, Vec3 halfRight, Vec3 halfUp) {
    const auto first = static_cast<uint32_t>(data.positions.size());
    // The corners run lower left, upper left, upper right, lower right, and `uv * 2 - 1` maps 0
    // and 1 to -1 and +1. The front therefore points along cross(halfUp, halfRight); changing this
    // order turns the faces round.
    for (const Vec2& uv : {Vec2(0, 0), Vec2(0, 1), Vec2(1, 1), Vec2(1, 0)}) {
        data.positions.push_back(center + halfRight * (uv.x * 2 - 1) + halfUp * (uv.y * 2 - 1));
        data.uvs.push_back(uv);
    }
    for (const uint32_t corner : {0, 1, 2, 0, 2, 3}) data.indices.push_back(first + corner);
}

}  // namespace

Mesh::Mesh(MeshData data) : _data(std::move(data)) {
    const size_t count = _data.positions.size();
    const auto fits = [&](const auto& list) { return list.empty() || list.size() == count; };
    const bool inRange = std::ranges::all_of(_data.indices, [&](uint32_t index) { return index < count; });
    // This has to precede `SmoothNormals`, which reads positions by index and takes indices in
    // threes.
    if (!fits(_data.normals) || !fits(_data.uvs) || _data.indices.size() % 3 != 0 || !inRange) {
        throw std::invalid_argument("The lists of a mesh do not fit each other");
    }
    if (_data.normals.empty()) _data.normals = SmoothNormals(_data);
    MeasureBounds();
}

std::shared_ptr<Mesh> Mesh::Box(Vec3 size) {
    const Vec3 half = size / 2.0f;
    MeshData data;
    // Each face gets four vertices of its own, 24 in all, so the computed normals stay flat and
    // the edges sharp.
    for (const Vec3& normal : {VEC_RIGHT, -VEC_RIGHT, VEC_UP, -VEC_UP, VEC_FORWARD, -VEC_FORWARD}) {
        // Up must not be parallel to the normal, or the cross product below would be zero.
        const Vec3 up = normal.y == 0 ? VEC_UP : VEC_FORWARD;
        AddFace(data, normal * half, glm::cross(normal, up) * half, up * half);
    }
    return Create(std::move(data));
}

std::shared_ptr<Mesh> Mesh::Quad(Vec2 size) {
    MeshData data;
    AddFace(data, Vec3(0), VEC_RIGHT * size.x / 2.0f, VEC_UP * size.y / 2.0f);
    return Create(std::move(data));
}

void Mesh::SetVertices(std::vector<Vec3> positions) {
    // The indices, normals and uvs are kept, and they only match the same number of positions.
    if (positions.size() != _data.positions.size()) throw std::invalid_argument("A mesh keeps its number of vertices");
    _data.positions = std::move(positions);
    _revision.Advance();
    MeasureBounds();
}

void Mesh::MeasureBounds() {
    if (_data.positions.empty()) return;
    // Starting from a real vertex keeps the origin out: x values of 3 and 5 give 3 to 5, not 0 to
    // 5.
    Vec3 min = _data.positions.front(), max = min;
    for (const Vec3& position : _data.positions) {
        min = glm::min(min, position);
        max = glm::max(max, position);
    }
    _bounds = Bounds::FromCorners(min, max);
}

}  // namespace KIVO
