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

std::shared_ptr<Template> AssetCache::GetGeometryAsset(int geometryId) {
    const auto found = _geometryCache.find(geometryId);
    return found == _geometryCache.end() ? nullptr : found->second;
}

std::shared_ptr<Texture> AssetCache::GetDecorationAsset(int decorationId) {
    const auto found = _decorationsCache.find(decorationId);
    return found == _decorationsCache.end() ? nullptr : found->second;
}

void AssetCache::PopulateAvailableAssets() {
    _geometryAvailable.Clear();
    _decorationsAvailable.Clear();
    PopulateAvailableGeometry();
    PopulateAvailableDecorations();
}

void AssetCache::ClearCache() {
    _geometryCache.clear();
    _decorationsCache.clear();
}

float AssetCache::GetCachingProgress() const {
    if (_itemsToCacheNum == 0) return 1;
    const size_t left = _geometryToLoad.size() + _decorationsToLoad.size();
    return 1 - static_cast<float>(left) / static_cast<float>(_itemsToCacheNum);
}

void AssetCache::AssignAssetsToLoad(const IdSet& geometryIds, const IdSet& decorationsIds) {
    _geometryToLoad.assign(geometryIds.begin(), geometryIds.end());
    _decorationsToLoad.assign(decorationsIds.begin(), decorationsIds.end());
}

Routine AssetCache::PrepareAssets(IdSet geometryIds, IdSet decorationsIds) {
    ClearCache();
    _itemsToCacheNum = static_cast<int>(geometryIds.Size() + decorationsIds.Size());
    AssignAssetsToLoad(geometryIds, decorationsIds);
    _preloadingFinished = false;
    LoadBricksAsync();
    while (true) {
        TakeFinishedLoad();
        if (_preloadingFinished) break;
        co_await NextFrame();
    }
}

void AssetCache::TakeFinishedLoad() {
    if (_geometryRequest && _geometryRequest->IsDone()) {
        const auto request = std::exchange(_geometryRequest, nullptr);
        OnBrickLoaded(*request);
    } else if (_decorationRequest && _decorationRequest->IsDone()) {
        const auto request = std::exchange(_decorationRequest, nullptr);
        OnDecorationLoaded(*request);
    }
}

void AssetCache::LoadBricksAsync() {
    while (!_geometryToLoad.empty()) {
        const int id = _geometryToLoad.front();
        _geometryToLoad.pop_front();
        if (_geometryCache.contains(id)) continue;
        _geometryRequest = Resources().LoadAsync<Template>(AssetSystem::Locations().defaultGeometryLocation + "/" +
                                                           std::to_string(id));
        UpdateAssetCacheProgress(GetCachingProgress());
        return;
    }
    LoadDecorationsAsync();
}

void AssetCache::OnBrickLoaded(const ResourceRequest<Template>& op) {
    if (const std::shared_ptr<Template> geometry = op.Asset()) {
        if (const std::optional<int> id = ParseInt(geometry->Name())) _geometryCache.try_emplace(*id, geometry);
    }
    LoadBricksAsync();
}

void AssetCache::LoadDecorationsAsync() {
    while (!_decorationsToLoad.empty()) {
        const int id = _decorationsToLoad.front();
        _decorationsToLoad.pop_front();
        if (_decorationsCache.contains(id)) continue;
        _decorationRequest = Resources().LoadAsync<Texture>(AssetSystem::Locations().defaultDecorationsLocation + "/" +
                                                            std::to_string(id));
        return;
    }
    _preloadingFinished = true;
}

void AssetCache::OnDecorationLoaded(const ResourceRequest<Texture>& op) {
    if (const std::shared_ptr<Texture> decoration = op.Asset()) {
        if (const std::optional<int> id = ParseInt(decoration->name)) _decorationsCache.try_emplace(*id, decoration);
    }
    LoadDecorationsAsync();
}

}  // namespace KIVO::Catalog
