#pragma once

#include "engine/render/mesh.h"

namespace KIVO::Content {

// Plain toy parts, centred on their origin, in metres and in the engine's space, with flat faces. Each is convex, so
// its faces are turned outward by their side of the centre.

/// A block with its edges and corners cut off by `bevel`.
MeshData BevelledBlock(Vec3 size, float bevel);
/// A thin block.
inline MeshData Plate(Vec2 size, float thickness) {
    return BevelledBlock({size.x, thickness, size.y}, thickness * 0.2f);
}
/// A slope: full height at the back (+z), none at the front.
MeshData Wedge(Vec3 size);
/// Upright, along y.
MeshData Cylinder(float radius, float height, int segments = 20);
/// Upright, along y, pointed at the top.
MeshData Cone(float radius, float height, int segments = 20);
/// A tyre turned along x.
MeshData Wheel(float radius, float width, int segments = 20);

}  // namespace KIVO::Content
