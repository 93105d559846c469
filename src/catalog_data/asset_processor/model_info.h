#pragma once

#include <string>

#include "catalog_data/assets/animation_descriptor.h"
#include "engine/scene/component.h"

namespace KIVO::AssetProcessor {

/// The asset processor's record on a template, from which it writes the animation descriptor. Tool data: the app
/// never calls it.
class ModelInfo final : public Component {
public:
    /// The descriptor anew, for `id` and the meshes of every node below (inactive ones too), written as
    /// "{models output folder}/{id}/{id}.json" under `outputRoot`.
    void UpdateModelInfo(const std::string& id, const std::filesystem::path& outputRoot = ".");
    void AddUsedMesh(const std::string& meshId) { animationDescriptor.AddUsedMesh(meshId); }

    std::string modelId;
    int32_t modelVersion = 0;  ///< not read by the system
    Catalog::AnimationDescriptor animationDescriptor;

private:
    std::unique_ptr<Component> Copy() const override { return std::make_unique<ModelInfo>(*this); }
};

}  // namespace KIVO::AssetProcessor
