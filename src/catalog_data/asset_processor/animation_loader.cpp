#include "catalog_data/asset_processor/animation_loader.h"

#include "catalog_data/asset_processor/asset_bundle_loader.h"
#include "catalog_data/asset_processor/utils.h"
#include "engine/scene/scene_object.h"

namespace KIVO::AssetProcessor {

void AnimationLoader::Awake() {
    SceneObject* copy = AssetBundleLoader::LoadAnimation(animToLoad);  // warns when there is no archive
    loadedAnimation = copy;
    if (!copy) return;
    // Processed templates carry a builder; one that lacks it still gets its meshes bound, which is what is checked.
    Utils::_GetOrAddComponent<Catalog::ModelBuilder>(*copy).BuildModel(meshesSource);
}

std::unique_ptr<Component> AnimationLoader::Copy() const {
    auto copy = std::make_unique<AnimationLoader>();
    copy->animToLoad = animToLoad;
    copy->meshesSource = meshesSource;
    return copy;
}

}  // namespace KIVO::AssetProcessor
