/*
 * Finds an animation in the asset system, or has the downloader fetch it and then looks again. The
 * result stays in loadedAnimation for the caller to read once the routine has ended.
 */
#include "catalog_data/assets/ab_animation_loader.h"

#include "catalog_data/assets/ab_asset_system.h"
#include "catalog_data/assets/ab_downloader.h"
#include "engine/scene/scene_object.h"

namespace KIVO::Catalog {

ABAnimationLoader::Loaded ABAnimationLoader::LookUp(const std::string& animId, bool offlineAnimation) {
    if (!offlineAnimation) return {.prefab = assetSystem->GetLoadedAnimationPrefab(animId)};
    return {.instance = assetSystem->GetInstancedAnimation(animId)};
}

Routine ABAnimationLoader::LoadCo(std::string animId, bool offlineAnimation, bool) {
    loadedAnimation = LookUp(animId, offlineAnimation);
    if (loadedAnimation) co_return;
    // The lambda holds a Ref, not `this`, because progress can arrive after the component has been
    // destroyed.
    const auto progress = [self = Ref<ABAnimationLoader>(this)](const std::string& id, float fraction) {
        if (self) self->FireAnimationLoadProgressUpdate(id, fraction);
    };
    if (offlineAnimation)
        co_await abDownloader->LoadOfflineAnimation(animId, progress);
    else
        co_await abDownloader->DownloadAnimation(animId, progress, false, 0);
    // The second lookup decides the outcome: if the fetch brought nothing, loadedAnimation is
    // empty and tests false.
    loadedAnimation = LookUp(animId, offlineAnimation);
}

void ABAnimationLoader::FireAnimationLoadProgressUpdate(const std::string& animId, float progress) {
    if (OnAnimationLoadProgressUpdate) OnAnimationLoadProgressUpdate(LoadStage::AnimationLoader, animId, progress);
}

}  // namespace KIVO::Catalog
