#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalog_data/assets/ab_paths.h"
#include "catalog_data/assets/animation_descriptor.h"
#include "engine/routine.h"
#include "engine/scene/component.h"

namespace KIVO {
class AssetArchive;
class Template;
}  // namespace KIVO

namespace KIVO::Catalog {

class ABAssetSystem;
class CatalogueAppConfig;

/// Everything the app fetches from the asset service: the catalogue app configuration, the descriptor and archives
/// of one animation, text files, and archives directly or versioned through a platform manifest. Each operation is a
/// routine on this component and calls its callback exactly once, with the value or with nothing, unless the
/// component is gone first. Archives land in the engine's disk cache as well as the asset system. Main thread only.
///
/// A name that a server gave (an archive name in a descriptor) is used only when it is a single safe file name;
/// otherwise that archive counts as failed.
class ABDownloader final : public Component {
public:
    using ArchiveCompletion = std::function<void(const std::string& name, std::shared_ptr<AssetArchive> archive)>;
    using ArchiveProgress = std::function<void(float fraction)>;
    using AnimationProgress = std::function<void(const std::string& animId, float fraction)>;
    using TextCompletion = std::function<void(const std::string& text)>;
    using ConfigCompletion = std::function<void(std::shared_ptr<CatalogueAppConfig> config)>;

    /// Installs the downloaded configuration, or the defaults when the download failed, and hands a copy on.
    void DownloadAppConfig(ConfigCompletion onCompleteCallback);
    void DownloadTextFile(std::string url, TextCompletion onCompleteCallback);
    /// "" for a failed request, an error status or an empty body.
    Routine DownloadTextFileCo(std::string url, TextCompletion onCompleteCallback);

    /// The descriptor when needed, then every archive it names, with one retry on a fresh descriptor when any
    /// failed. First callers pass false and 0. One runs at a time: the counters below are the component's.
    Routine DownloadAnimation(std::string animId, AnimationProgress progressUpdateCallback,
                              bool forceDescriptorDownload = false, int retryCount = 0);
    Routine DownloadAnimationDescriptor(std::string animId);
    Routine DownloadAnimationAssets(std::shared_ptr<AnimationDescriptor> animDescriptor,
                                    AnimationProgress progressUpdateCallback, int retryCount);
    /// A packaged template of that name, else the packaged archives of the animation; nothing when neither is there.
    Routine LoadOfflineAnimation(std::string animId, AnimationProgress progressUpdateCallback);

    /// The catalogue archive's page-target data set and the catalogue JSON, into the downloaded-catalogues folder;
    /// the completion gets the JSON text, or "" when it failed or is no JSON object.
    void DownloadCatalogData(std::string catalogName, std::string catalogYear, ArchiveProgress onProgressUpdateCallback,
                             TextCompletion onCompletedCallback);
    Routine DownloadCatalogDataCo(std::string catalogName, std::string catalogYear,
                                  ArchiveProgress onProgressUpdateCallback, TextCompletion onCompletedCallback);

    void DownloadAssetBundleFromManifest(std::string abLocationPath, std::string mainManifestABName, std::string abName,
                                         bool cacheToMemory, ArchiveProgress onProgressUpdate,
                                         ArchiveCompletion onCompleteCallback);
    /// The archive's version hash from the platform manifest, fetched anew each time, then the archive itself.
    Routine DownloadAssetBundleManifest(std::string abLocationPath, std::string mainManifestABName, std::string abName,
                                        bool cacheToMemory, ArchiveProgress onProgressUpdate,
                                        ArchiveCompletion onCompleteCallback);
    /// One archive. A hit in the asset system's memory completes within the call.
    Routine DownloadAssetBundleCo(std::string abLocationPath, std::string abName, std::string abHash, uint32_t abCRC,
                                  bool cacheToMemory, ArchiveProgress onProgressUpdate,
                                  ArchiveCompletion onCompleteCallback);
    /// By name alone: never through the disk cache.
    void DownloadAssetBundle(std::string abLocationPath, std::string abName, bool cacheToMemory,
                             ArchiveCompletion onCompleteCallback, ArchiveProgress onProgressUpdate = {});
    /// An archive of the animation folder, versioned by its hash or CRC.
    void DownloadAssetBundle(const AssetBundleInfo& abInfo, bool cacheToMemory, ArchiveCompletion onCompleteCallback);

    std::string GetAnimationAssetBundleLocationFolder() const;
    bool IsAssetBundleCached(const std::string& abName, const std::string& abHash) const;
    bool IsAnimationNotAvailableOnServer(const std::string& animId) const;
    void AddNotAvailableOnServerAnimation(const std::string& animId);

    Ref<ABAssetSystem> assetSystem;  ///< set by the scene; else the scene's one
    AssetLocation assetsLocation = AssetLocation::WebLive;
    bool bypassCacheAndRedownload = false;
    int currentConcurrentDownloads = 0;  ///< mesh archives in flight
    int maxConcurrentDownloads = 5;
    int assetsToDownload = 0;
    int assetsDownloaded = 0;  ///< with or without success
    int assetsDownloadsFailed = 0;
    /// Ids whose descriptor answered 404; they are not asked for again while the scene lives.
    std::vector<std::string> animationsNotAvailableOnServer;

private:
    std::shared_ptr<Template> LoadPackagedArchives(const std::string& animId);
    void BindPackagedMeshes(SceneObject& instance);
    ABAssetSystem& Assets();
    void AssetBundleDownloaded(const std::string& animId, const std::shared_ptr<AssetArchive>& archive,
                               const AnimationProgress& progress);
    Routine DownloadAppConfigCo(ConfigCompletion onCompleteCallback);
};

}  // namespace KIVO::Catalog
