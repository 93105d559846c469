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
#include "engine/render/texture.h"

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

/// A base-colour picture as the file holds it, and decoded for drawing.
struct GltfPicture {
    std::string bytes;     ///< PNG or JPEG
    std::string mimeType;  ///< "image/png" or "image/jpeg"
    std::shared_ptr<Texture> texture;
};

/// What a binary glTF holds, checked and converted. Made on any thread.
///
/// Each primitive of the file is a mesh of its own, so that it keeps its own material. A node whose glTF mesh has
/// several primitives shows the first and gets one child node for each further one, named after the node and added
/// after its own children, so that the paths of the clips still lead where they did.
struct GltfModel {
    std::vector<std::shared_ptr<Mesh>> meshes;  ///< named as in the file
    /// The base colour of each mesh's material, where it has one.
    std::vector<std::optional<Color>> meshColors;
    /// The base-colour picture of each mesh's material, or null; it multiplies the colour through the mesh's UVs.
    std::vector<std::shared_ptr<const GltfPicture>> meshPictures;
    std::vector<GltfNode> nodes;
    std::vector<int> roots;  ///< of the default scene
    /// Each track's node path starts below a root, so clips suit a template whose single root is the file's root.
    std::vector<std::shared_ptr<AnimationClip>> clips;
    /// The extras of each clip, in the order of `clips`: where its sounds start.
    std::vector<Json> clipExtras;
    /// What the file holds that is left out, in a publisher's words: points and lines, skins, morph targets, and
    /// clips that would then move nothing. The rest shows as modelled.
    std::vector<std::string> leftOut;

    /// Throws `FormatException`, naming the fault in a publisher's words, for anything that the engine cannot show as
    /// the file means it: a damaged or truncated file, glTF 1.0, an index or accessor out of range, numbers that are
    /// not finite, key times that do not grow, rotations that are not unit quaternions, normals of zero length, a
    /// node that is its own ancestor or has two parents, a node matrix with shear or mirroring, points and lines,
    /// skins, morph targets, a required extension, and a URI that points outside the file, which is never followed.
    static GltfModel ReadBinary(std::string_view bytes);
};

}  // namespace KIVO
