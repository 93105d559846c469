#pragma once

#include <optional>

#include "engine/assets/gltf_model.h"

namespace KIVO::Content {

/// The box that a model's meshes fill, through the parts of every node from its roots, in metres; nothing for a
/// model that shows no mesh.
struct ModelBox {
    Vec3 min, max;
};
std::optional<ModelBox> BoundsOf(const GltfModel& model);

/// How a model is brought to its product's size: a scale and a move, to apply above its root.
struct SizeFit {
    float scale = 1;
    Vec3 position{0};
};

/// A model whose longest side is under half or over twice its product's size was made in other units than metres,
/// as exporters of engineering or sample files often do: it is scaled to that size, centred over the page's origin and
/// stood on the page. Nothing for a model that is about its size, that shows nothing, or whose product gives no size.
std::optional<SizeFit> FitToSize(const ModelBox& box, float sizeInCm);

}  // namespace KIVO::Content
