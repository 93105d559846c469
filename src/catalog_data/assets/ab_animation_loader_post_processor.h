#pragma once

#include <functional>
#include <memory>
#include <string>

#include "catalog_data/load_stage.h"
#include "engine/routine.h"
#include "engine/scene/component.h"

namespace KIVO {
struct Material;
class SceneObject;
}  // namespace KIVO

namespace KIVO::Catalog {

/// Binds the meshes of a downloaded animation's fresh instance from the mesh archives, and gives its coloured nodes
/// one of two shared materials with their own colour, so that they draw instanced. The work is spread over about 30
/// frames. A node's record is the `AssetNodeInfo` that the template gives it: mesh id, variant and colour.
class ABAnimationLoaderPostProcessor final : public Component {
public:
    ABAnimationLoaderPostProcessor();

    Routine PostProcessAnimationCo(Ref<SceneObject> animationLoaded);
    SceneObject* GetProcessedAnimation() const { return processedAnimation.Get(); }
    void FireAnimationPostProcessProgressUpdate(const std::string& animId, float progress);
    void ToggleUseIntanceMaterial() { UseInstancedMaterials = !UseInstancedMaterials; }

    std::function<void(LoadStage, const std::string& animId, float progress)> OnAnimationPostProcessProgressUpdate;
    /// For coloured nodes whose alpha is above 0.99, and for all others.
    std::shared_ptr<Material> coloredOpaqueInstancedMaterial;
    std::shared_ptr<Material> coloredTransparentInstancedMaterial;
    bool UseInstancedMaterials = true;

private:
    Ref<SceneObject> processedAnimation;
};

}  // namespace KIVO::Catalog
