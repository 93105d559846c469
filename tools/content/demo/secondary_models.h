#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "content/progress.h"
#include "engine/assets/gltf_model.h"

namespace KIVO::Content {

/// The small model that the app shows beside a product's building animation, turning once in front of a camera of
/// its own. Its origin is the middle of its bottom; it stands about 6 cm tall and faces -z, towards that camera.
struct SecondaryModel {
    std::string productId;
    GltfModel model;

    /// The name under which the app looks for it: the product number and "_Phone".
    std::string TemplateName() const { return productId + "_Phone"; }
};

/// Of the demo products marked `secondary`, in product order.
std::vector<SecondaryModel> SecondaryModels();

/// Writes each as the app packages it: `folder`/<name>/<name>, an asset archive holding the template <name> with its
/// meshes and colours.
void WriteSecondaryModels(const std::filesystem::path& folder, const Progress& progress);

}  // namespace KIVO::Content
