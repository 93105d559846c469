#pragma once

#include <filesystem>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "base/lifetime.h"
#include "base/promise.h"
#include "engine/assets/asset_archive.h"
#include "engine/assets/asset_archive_cache.h"
#include "engine/engine_local.h"

namespace KIVO {

class WebRequest;

/// An archive that is being read, from memory, a file, the disk cache or the network. Unpacking and decoding run on
/// a worker thread; the outcome is handed over in the first step of a frame, so it never changes within one. Main
/// thread only.
class ArchiveRequest final : public Tracked {
public:
    bool IsDone() const { return _done; }
    /// Resolves (never rejects) in the step in which the request is done.
    Promise<> Done() const { return _donePromise; }
    /// Of the download, 0 to 1; 1 once done.
    float Progress() const;
    /// Null until done, and when there is no usable archive.
    const std::shared_ptr<AssetArchive>& Archive() const { return _archive; }
    /// Whether the archive came from the disk cache and not from the network.
    bool FromCache() const { return _fromCache; }
    /// The network or HTTP failure, when the archive was fetched and none came; empty otherwise.
    const std::string& ErrorText() const { return _errorText; }

private:
    friend class AssetArchives;
    struct Decoded {
        std::shared_ptr<AssetArchive> archive;
        bool cacheMissed = false;  ///< the cache was asked and had no good copy
    };

    std::string _label;
    std::string _url;
    std::string _name, _version;  ///< the disk-cache key; empty when the cache is not used
    uint32_t _crc = 0;
    std::shared_ptr<WebRequest> _web;
    std::future<Decoded> _work;
    bool _done = false;
    bool _fromCache = false;
    std::string _errorText;
    std::shared_ptr<AssetArchive> _archive;
    Promise<> _donePromise;
};

/// The engine's asset archives: the ones loaded, by name, and the disk caches that downloads go through.
class AssetArchives {
public:
    AssetArchives();
    ~AssetArchives();

    /// Where archives were cached when nobody chose a folder: "archivecache" in the data folder.
    const AssetArchiveCache& DefaultCache() const { return _caches.front(); }
    /// The cache for `folder`, added when there is none yet.
    const AssetArchiveCache& AddCache(const std::filesystem::path& folder);
    /// Null when no cache has that folder.
    const AssetArchiveCache* FindCache(const std::filesystem::path& folder) const;
    /// The cache that new downloads are written to: the default one until another is chosen.
    const AssetArchiveCache& CurrentCache() const { return _caches[_current]; }
    void SetCurrentCache(const std::filesystem::path& folder);

    std::shared_ptr<ArchiveRequest> LoadBytes(std::string bytes, std::string label);
    std::shared_ptr<ArchiveRequest> LoadFile(const std::filesystem::path& file);
    /// Fetches `url` anew, not through the disk cache.
    std::shared_ptr<ArchiveRequest> Download(const std::string& url);
    /// Takes the archive from the current disk cache when it holds `version` of `name`; otherwise fetches `url`,
    /// checks it against `crc` unless that is 0, and stores it under that version once it has proved readable.
    std::shared_ptr<ArchiveRequest> Download(const std::string& url, const std::string& name,
                                             const std::string& version, uint32_t crc);

    /// The loaded archive of that index name, or null.
    std::shared_ptr<AssetArchive> Loaded(const std::string& name) const;
    std::vector<std::shared_ptr<AssetArchive>> AllLoaded() const;
    void UnloadAll(bool destroyObjects);
    /// Forgets the archives that were unloaded or let go by everyone; their assets end with their last user.
    void ReleaseUnused();

private:
    void Start(const std::shared_ptr<ArchiveRequest>& request, std::function<ArchiveRequest::Decoded()> work);
    void StartWeb(const std::shared_ptr<ArchiveRequest>& request, const std::string& url);
    void Publish();
    void Finish(ArchiveRequest& request, std::shared_ptr<AssetArchive> archive);

    Lifetime _lifetime;
    std::vector<AssetArchiveCache> _caches;
    size_t _current = 0;
    std::vector<std::shared_ptr<ArchiveRequest>> _pending;
    std::vector<std::weak_ptr<AssetArchive>> _loaded;
};

inline AssetArchives& Archives() {
    return EngineLocal<AssetArchives>();
}

}  // namespace KIVO
