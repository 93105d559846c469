/*
 * Measures a model and works out how to bring it to its product's size. BoundsOf starts Grow at
 * each root with the identity matrix, and Grow hands each node's world matrix down to its children
 * while one shared box takes in the mesh vertices; FitToSize then turns such a box into a scale
 * and a move.
 */
#include "content/pack/model_size.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace KIVO::Content {
namespace {

void Grow(const GltfModel& model, int index, const Mat4& parent, std::optional<ModelBox>& box) {
    const GltfNode& node = model.nodes[size_t(index)];
    const Mat4 world = glm::scale(glm::translate(parent, node.position) * glm::mat4_cast(node.rotation), node.scale);
    if (node.mesh >= 0) {
        for (const Vec3& position : model.meshes[size_t(node.mesh)]->Data().positions) {
            const Vec3 at = Vec3(world * Vec4(position, 1));
            if (!box) box = ModelBox{at, at};
            box->min = glm::min(box->min, at);
            box->max = glm::max(box->max, at);
        }
    }
    for (const int child : node.children) Grow(model, child, world, box);
}

}  // namespace

std::optional<ModelBox> BoundsOf(const GltfModel& model) {
    std::optional<ModelBox> box;
    for (const int root : model.roots) Grow(model, root, Mat4(1), box);
    return box;
}

std::optional<SizeFit> FitToSize(const ModelBox& box, float sizeInCm) {
    const Vec3 extent = box.max - box.min;
    const float longest = std::max({extent.x, extent.y, extent.z}), size = sizeInCm / 100;
    // For 30 cm, size is 0.3, so a longest side from 0.15 to 0.6 is left alone, while 300 gets the
    // scale 0.001.
    if (size <= 0 || longest <= 0 || (longest >= size / 2 && longest <= size * 2)) return std::nullopt;
    const float scale = size / longest;
    const Vec3 centre = (box.min + box.max) / 2.0f;
    return SizeFit{scale, -scale * Vec3(centre.x, box.min.y, centre.z)};
}

}  // namespace KIVO::Content
