#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "engine/render/revision.h"

namespace KIVO {

struct MeshData {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;  ///< one for each position; worked out from the triangles when empty
    std::vector<Vec2> uvs;      ///< one for each position, or none; (0, 0) is a texture's lower left corner
    /// Three for each triangle. Its front is the side that cross(b - a, c - a) points to: clockwise on the screen.
    std::vector<uint32_t> indices;
};

/// Triangles. Like a texture it needs no renderer, and may be made on any thread.
class Mesh {
public:
    /// Throws `std::invalid_argument` when the lists do not fit each other.
    explicit Mesh(MeshData data);

    static std::shared_ptr<Mesh> Create(MeshData data) { return std::make_shared<Mesh>(std::move(data)); }
    /// Centred on the origin.
    static std::shared_ptr<Mesh> Box(Vec3 size);
    /// In the xy plane, centred on the origin, facing a camera that looks along z.
    static std::shared_ptr<Mesh> Quad(Vec2 size);

    const MeshData& Data() const { return _data; }
    const std::vector<Vec3>& Vertices() const { return _data.positions; }
    /// Moves the vertices, as many as before, and measures the bounds again.
    void SetVertices(std::vector<Vec3> positions);
    const Bounds& GetBounds() const { return _bounds; }
    const Revision& GetRevision() const { return _revision; }

    std::string name;

private:
    void MeasureBounds();

    MeshData _data;
    Bounds _bounds;
    Revision _revision;
};

}  // namespace KIVO
