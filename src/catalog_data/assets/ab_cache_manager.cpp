/*
 * Redirects the engine's archive cache to a folder under the data folder, once per component: the
 * first InitCache runs the set-up routine, whose last step sets the flag that turns later calls
 * into a plain callback.
 */
#include "catalog_data/assets/ab_cache_manager.h"

#include "catalog_data/assets/ab_paths.h"
#include "engine/assets/asset_archives.h"
#include "engine/engine.h"

namespace KIVO::Catalog {

void ABCacheManager::InitCache(std::function<void()> callback) {
    if (isInitialized) {
        if (callback) callback();
        return;
    }
    StartRoutine(InitCacheCo(std::move(callback)));
}

Routine ABCacheManager::InitCacheCo(std::function<void()> callback) {
    co_await SetupABCache();
    if (callback) callback();
}

Routine ABCacheManager::SetupABCache() {
    // The engine's caches are ready as soon as they exist, so this never waits a frame.
    _folder = Engine::Current().DataFolder() / ABPaths::assetbundlesCacheFolder;
    std::error_code ignored;
    std::filesystem::create_directories(_folder, ignored);
    if (Archives().DefaultCache().SpaceOccupied() > 0) Archives().DefaultCache().Clear();
    Archives().AddCache(_folder);
    Archives().SetCurrentCache(_folder);
    isInitialized = true;
    co_return;
}

// For the name "a12" and hash "9f" the path ends in a12/9f/a12; an empty hash drops out in
// Combine, leaving a12/a12.
std::string ABCacheManager::GetAssetBundleCachePath(const std::string& abName, const std::string& abHash) const {
    return Combine({_folder.string(), abName, abHash, abName});
}

}  // namespace KIVO::Catalog
