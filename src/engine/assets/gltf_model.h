#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "engine/animator/animation_clip.h"
#include "engine/math.h"
#include "engine/render/mesh.h"

namespace KIVO {

/// Mirroring x turns glTF's right-handed space into ours and back: positions and normals negate x, a rotation keeps
/// its x and w and negates y and z, and triangles change their winding so that their front stays where the normal
/// points.
namespace GltfSpace {
inline Vec3 Mirror(Vec3 v) {
    return {-v.x, v.y, v.z};
}
inline Quat Mirror(Quat q) {
    return {q.w, q.x, -q.y, -q.z};
}
}  // namespace GltfSpace

/// One node of a binary glTF, already in the engine's left-handed space.
struct GltfNode {
    std::string name;
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
    int mesh = -1;  ///< into `GltfModel::meshes`, or none
    Json extras;    ///< the node's own record: mesh id, variant, colour, components
    std::vector<int> children;
};

/// What a binary glTF holds, checked and converted. Made on any thread.
struct GltfModel {
    std::vector<std::shared_ptr<Mesh>> meshes;  ///< named as in the file
    /// The base colour of each mesh's first material, where it has one.
    std::vector<std::optional<Color>> meshColors;
    std::vector<GltfNode> nodes;
    std::vector<int> roots;  ///< of the default scene
    /// Each track's node path starts below a root, so clips suit a template whose single root is the file's root.
    std::vector<std::shared_ptr<AnimationClip>> clips;
    /// The extras of each clip, in the order of `clips`: where its sounds start.
    std::vector<Json> clipExtras;

    /// Throws `FormatException` for anything a publisher could get wrong: a damaged or truncated file, an index or
    /// accessor out of range, a node that is its own ancestor or has two parents, and a URI that points outside the
    /// file, which is never followed.
    static GltfModel ReadBinary(std::string_view bytes);
};

}  // namespace KIVO
