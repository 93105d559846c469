/*
 * Brings one animation into memory by one of two routes and leaves the outcome in `last`. An
 * offline load registers the packaged template with the asset system and takes an instance from
 * it. An online load goes to the downloader when the template is not in memory yet, and reports
 * whether it is there afterwards.
 */
#include "animation/downloading_loader.h"

#include "animation/secondary_animation_handler.h"
#include "catalog_data/assets/ab_asset_system.h"
#include "catalog_data/assets/ab_downloader.h"
#include "engine/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/templates.h"

namespace KIVO::Animation {

Routine DownloadingAnimationLoader::LoadCo(std::string animId, bool offline, bool /*isPreloading*/) {
    last = {};
    Catalog::ABAssetSystem& assets = Catalog::ABAssetSystem::Instance();
    if (offline) {
        // Packaged with the app under the same folder as the secondary models.
        std::shared_ptr<Template> prefab;
        try {
            prefab = Resources().Load<Template>(SecondaryAnimationHandler::TemplatePath(animId));
        } catch (const std::exception&) {
        }
        // `last` was cleared at the start, so a missing or unreadable template reports as not
        // found.
        if (!prefab) co_return;
        assets.AddAnimToLoadedCache(animId, prefab);
        last = {true, assets.GetInstancedAnimation(animId)};
        co_return;
    }
    if (!assets.GetLoadedAnimationPrefab(animId) && downloader) {
        // The handler may be called after this stage is destroyed; the `Ref` then tests false and
        // the report is dropped.
        Ref<DownloadingAnimationLoader> self(this);
        co_await downloader->DownloadAnimation(animId, [self](const std::string& id, float fraction) {
            if (self && self->OnAnimationLoadProgressUpdate) {
                self->OnAnimationLoadProgressUpdate(AnimationSystemComponent::AnimationLoader, id, fraction);
            }
        });
    }
    last = {assets.GetLoadedAnimationPrefab(animId) != nullptr, nullptr};
}

}  // namespace KIVO::Animation
