#pragma once

#include <string>

#include "catalog_data/model/model_builder.h"
#include "engine/scene/component.h"

namespace KIVO::AssetProcessor {

/// For checking processed content in a test scene: at wake-up shows the animation `animToLoad` from the asset
/// processor's local archives and binds its meshes from `meshesSource`. Not the catalogue's resources-folder loader
/// of the same short name. Main thread only.
class AnimationLoader final : public Component {
public:
    /// The copy made at wake-up, while it lives.
    SceneObject* GetLoadedAnimation() const { return loadedAnimation.Get(); }

    std::string animToLoad;  ///< the animation id to show
    Catalog::ModelBuilder::MeshesSource meshesSource = Catalog::ModelBuilder::MeshesSource::AssetBundles;

private:
    void Awake() override;
    std::unique_ptr<Component> Copy() const override;

    Ref<SceneObject> loadedAnimation;
};

}  // namespace KIVO::AssetProcessor
