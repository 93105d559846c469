#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/routine.h"
#include "engine/scene/component.h"

namespace KIVO::Catalog {

/// Points the engine's archive disk cache at the data folder's "assetbundlescache" before the first download, and
/// empties the engine's default cache, so that archives are kept in the app's own folder only.
class ABCacheManager final : public Component {
public:
    /// Calls back at once when the cache is set up already.
    void InitCache(std::function<void()> callback);
    Routine InitCacheCo(std::function<void()> callback);
    Routine SetupABCache();
    std::filesystem::path GetCurrentCachePath() const { return _folder; }
    /// folder/abName/abHash/abName
    std::string GetAssetBundleCachePath(const std::string& abName, const std::string& abHash) const;
    bool IsInitialized() const { return isInitialized; }

private:
    std::filesystem::path _folder;
    bool isInitialized = false;
};

}  // namespace KIVO::Catalog
