/*
 * Preloads a model's geometry templates and decoration textures into maps by id, from which
 * lookups are then answered. A preparation fills two queues and works them off as a chain,
 * geometry first: starting a load takes an id off its queue, and finishing one starts the next.
 * The preparing routine polls the load in flight once a frame, until the chain finds both queues
 * empty.
 */
#include "model_format/asset_cache.h"

#include "base/strings.h"
#include "engine/render/texture.h"
#include "engine/templates.h"
#include "model_format/asset_system.h"
#include "model_format/geometry_files.h"

namespace KIVO::Catalog {

void AssetCache::Awake() {
    PIXOM::UsePackagedGeometryFiles();
    PopulateAvailableAssets();
}

// Only looks in the cache and never starts a load; null means that the id was not prepared or its
// load brought nothing.
std::shared_ptr<Template> AssetCache::GetGeometryAsset(int geometryId) {
    const auto found = geometryCache.find(geometryId);
    return found == geometryCache.end() ? nullptr : found->second;
}

std::shared_ptr<Texture> AssetCache::GetDecorationAsset(int decorationId) {
    const auto found = decorationsCache.find(decorationId);
    return found == decorationsCache.end() ? nullptr : found->second;
}

void AssetCache::PopulateAvailableAssets() {
    geometryAvailable.Clear();
    decorationsAvailable.Clear();
    PopulateAvailableGeometry();
    PopulateAvailableDecorations();
}

void AssetCache::ClearCache() {
    geometryCache.clear();
    decorationsCache.clear();
}

float AssetCache::GetCachingProgress() const {
    if (itemsToCacheNum == 0) return 1;
    const size_t left = geometryToLoad.size() + decorationsToLoad.size();
    // Counts ids taken off the queues, not loads completed: with 4 ids and 3 still queued it gives
    // 0.25 while the first is loading.
    return 1 - static_cast<float>(left) / static_cast<float>(itemsToCacheNum);
}

void AssetCache::AssignAssetsToLoad(const IdSet& geometryIds, const IdSet& decorationsIds) {
    geometryToLoad.assign(geometryIds.begin(), geometryIds.end());
    decorationsToLoad.assign(decorationsIds.begin(), decorationsIds.end());
}

// The sets are taken by value because the routine may outlive its caller's arguments.
Routine AssetCache::PrepareAssets(IdSet geometryIds, IdSet decorationsIds) {
    ClearCache();
    itemsToCacheNum = static_cast<int>(geometryIds.Size() + decorationsIds.Size());
    AssignAssetsToLoad(geometryIds, decorationsIds);
    // Must precede the start of the chain, which sets the flag at once when there is nothing to
    // load; the loop then ends without waiting for a frame.
    preloadingFinished = false;
    LoadBricksAsync();
    while (true) {
        TakeFinishedLoad();
        if (preloadingFinished) break;
        co_await NextFrame();
    }
}

void AssetCache::TakeFinishedLoad() {
    if (_geometryRequest && _geometryRequest->IsDone()) {
        // The field is emptied before the completion step runs, since that step may store the next
        // load in it.
        const auto request = std::exchange(_geometryRequest, nullptr);
        OnBrickLoaded(*request);
    } else if (_decorationRequest && _decorationRequest->IsDone()) {
        const auto request = std::exchange(_decorationRequest, nullptr);
        OnDecorationLoaded(*request);
    }
}

void AssetCache::LoadBricksAsync() {
    while (!geometryToLoad.empty()) {
        const int id = geometryToLoad.front();
        geometryToLoad.pop_front();
        if (geometryCache.contains(id)) continue;
        _geometryRequest = Resources().LoadAsync<Template>(AssetSystem::Locations().defaultGeometryLocation + "/" +
                                                           std::to_string(id));
        UpdateAssetCacheProgress(GetCachingProgress());
        return;
    }
    // Reached when no geometry is left to load, so decorations never overlap with it.
    LoadDecorationsAsync();
}

void AssetCache::OnBrickLoaded(const ResourceRequest<Template>& op) {
    if (const std::shared_ptr<Template> geometry = op.Asset()) {
        // The key is the number in the asset's name, not the id that was asked for; an asset whose
        // name does not parse is left out.
        if (const std::optional<int> id = ParseInt(geometry->Name())) geometryCache.try_emplace(*id, geometry);
    }
    // Goes on even when the load brought nothing, so one absent asset does not hold up the rest.
    LoadBricksAsync();
}

void AssetCache::LoadDecorationsAsync() {
    while (!decorationsToLoad.empty()) {
        const int id = decorationsToLoad.front();
        decorationsToLoad.pop_front();
        if (decorationsCache.contains(id)) continue;
        _decorationRequest = Resources().LoadAsync<Texture>(AssetSystem::Locations().defaultDecorationsLocation + "/" +
                                                            std::to_string(id));
        return;
    }
    // The end of the chain, and what lets the waiting routine finish.
    preloadingFinished = true;
}

void AssetCache::OnDecorationLoaded(const ResourceRequest<Texture>& op) {
    if (const std::shared_ptr<Texture> decoration = op.Asset()) {
        if (const std::optional<int> id = ParseInt(decoration->name)) decorationsCache.try_emplace(*id, decoration);
    }
    LoadDecorationsAsync();
}

}  // namespace KIVO::Catalog
