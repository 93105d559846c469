#pragma once

#include <deque>
#include <map>
#include <memory>

#include "base/event.h"
#include "catalog_data/load_stage.h"
#include "engine/resources.h"
#include "engine/scene/component.h"
#include "model_format/asset_loader.h"

namespace KIVO::Catalog {

/// A loader that preloads the geometry templates and decoration textures of a model from the packaged resources,
/// one load at a time, and keeps them until its next preparation.
class AssetCache final : public Component, public IAssetLoader {
public:
    std::shared_ptr<Template> GetGeometryAsset(int geometryId) override;
    std::shared_ptr<Texture> GetDecorationAsset(int decorationId) override;
    /// Always empty: every id is prepared.
    const IdSet& GetAvailableGeometry() const override { return geometryAvailable; }
    const IdSet& GetAvailableDecorations() const override { return decorationsAvailable; }
    void PopulateAvailableAssets() override;
    /// Empties the caches and loads the ids, geometry first. Only one preparation at a time.
    Routine PrepareAssets(IdSet geometryIds, IdSet decorationsIds) override;

    bool IsGeometryAvailable(int geometryId) const { return geometryAvailable.Contains(geometryId); }
    bool IsDecorationAvailable(int decorationId) const { return decorationsAvailable.Contains(decorationId); }
    bool IsGeometryCached(int geometryId) const { return geometryCache.contains(geometryId); }
    bool IsDecorationCached(int decorationId) const { return decorationsCache.contains(decorationId); }
    void ClearCache();

    /// The share of the current preparation's ids taken off the queues; 1 without ids.
    float GetCachingProgress() const;
    void UpdateAssetCacheProgress(float progress) { FireAssetCacheProgressUpdate(progress); }
    void FireAssetCacheProgressUpdate(float progress) { OnAssetCacheProgressUpdate(LoadStage::AssetCache, progress); }
    void PopulateAvailableGeometry() {}
    void PopulateAvailableDecorations() {}
    void AssignAssetsToLoad(const IdSet& geometryIds, const IdSet& decorationsIds);

    /// Told, as each geometry load starts, the progress of the preparation.
    Callback<LoadStage, float> OnAssetCacheProgressUpdate;

private:
    void Awake() override;

    // The load chain: each step starts one load, whose completion leads to the next.
    void LoadBricksAsync();
    void LoadDecorationsAsync();
    void OnBrickLoaded(const ResourceRequest<Template>& op);
    void OnDecorationLoaded(const ResourceRequest<Texture>& op);
    /// Hands a finished load to its completion step.
    void TakeFinishedLoad();

    IdSet geometryAvailable;
    IdSet decorationsAvailable;
    std::map<int, std::shared_ptr<Template>> geometryCache;
    std::map<int, std::shared_ptr<Texture>> decorationsCache;
    std::deque<int> geometryToLoad;
    std::deque<int> decorationsToLoad;
    /// The one load in flight: geometry or decoration.
    std::shared_ptr<ResourceRequest<Template>> _geometryRequest;
    std::shared_ptr<ResourceRequest<Texture>> _decorationRequest;
    bool preloadingFinished = true;
    int itemsToCacheNum = 0;
};

}  // namespace KIVO::Catalog
