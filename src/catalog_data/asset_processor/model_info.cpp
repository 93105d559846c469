/*
 * Rebuilds a template's animation descriptor from the mesh ids of its nodes and saves it as JSON.
 */
#include "catalog_data/asset_processor/model_info.h"

#include "catalog_data/assets/ab_paths.h"
#include "engine/assets/asset_node_info.h"
#include "engine/scene/scene_object.h"

namespace KIVO::AssetProcessor {

void ModelInfo::UpdateModelInfo(const std::string& id, const std::filesystem::path& outputRoot) {
    modelId = id;
    // Starting afresh keeps a repeated call from carrying over meshes of nodes since removed; ids
    // added earlier through AddUsedMesh go as well.
    animationDescriptor.Reset();
    animationDescriptor.SetAnimationId(id);
    for (const AssetNodeInfo* node : Object().GetComponentsInChildren<AssetNodeInfo>(true))
        if (!node->meshId.empty()) animationDescriptor.AddUsedMesh(node->meshId);
    const auto folder = outputRoot / Catalog::AssetPath::outModels / id;
    std::filesystem::create_directories(folder);
    animationDescriptor.Save((folder / (id + ".json")).string());
}

}  // namespace KIVO::AssetProcessor
