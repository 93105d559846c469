#pragma once

#include <memory>

#include "engine/render/mesh.h"
#include "engine/render/texture.h"

namespace KIVO::Shapes {

/// Centred on the origin, its edges rounded by `radius` so that they catch the light. Smooth normals.
MeshData RoundedBox(Vec3 size, float radius);
/// Standing on the origin along y, with a top but no bottom.
MeshData Cylinder(float radius, float height, int segments = 20);
/// Adds `part`, moved by `placement`, to `whole`.
void Append(MeshData& whole, const MeshData& part, const Mat4& placement = Mat4(1));

/// A picture that runs from `bottom` to `top`, for a camera's background.
std::shared_ptr<Texture> VerticalGradient(Color bottom, Color top, int height = 256);

/// A toy brick of `studsX` by `studsZ` studs, a stud's pitch being one unit, `height` tall (1.2 for a brick, 0.4 for
/// a plate), standing on the origin.
std::shared_ptr<Mesh> Brick(int studsX, int studsZ, float height = 1.2f);

}  // namespace KIVO::Shapes
