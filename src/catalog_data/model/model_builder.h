#pragma once

#include "engine/scene/component.h"

namespace KIVO::Catalog {

/// On an animation template: applies the product's display fixes when an instance wakes, and, for checking processed
/// content, can bind its nodes' meshes from local sources first.
class ModelBuilder final : public Component {
public:
    enum class MeshesSource { ResourceAssets = 0, AssetBundles = 1 };

    /// Each node's mesh filter (added when missing) gets its mesh, by the id as it stands, from the packaged
    /// resources or the asset processor's local archives; a missing mesh leaves the filter empty. Nothing else of
    /// the nodes is touched.
    void BuildModel(MeshesSource source);
    void BuildModel() { BuildModel(meshesSource); }

    MeshesSource meshesSource = MeshesSource::AssetBundles;
    bool buildOnAwake = false;

private:
    void Awake() override;
    std::unique_ptr<Component> Copy() const override { return std::make_unique<ModelBuilder>(*this); }
};

/// Lets templates name "ModelBuilder", "DefaultAnimation" (with its template values "animFallStartDelay",
/// "animRotateStartDelay", "animRotateDuration", "isRotationEnabled") and "SmallPartsVisibilityCheck" among their
/// components. For the running engine; call before the first archive is read.
void RegisterTemplateComponents();

}  // namespace KIVO::Catalog
