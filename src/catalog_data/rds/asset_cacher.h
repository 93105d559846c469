#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "base/unicode.h"
#include "engine/scene/component.h"

namespace KIVO {
class WebRequest;
}
namespace KIVO::Core::IO {
class ISettingsStorage;
}

namespace KIVO::Catalog::RDS::AssetCache {

/// One picture in the cache.
struct CacheFileDetail {
    std::string filename;        ///< a GUID, the file's name in the cache folder
    std::string expirationDate;  ///< as the "Expires" field gave it, or an HTTP date made three months on
    std::string lastModifiedDate;
    int32_t size = 0;  ///< "Content-Length", 0 when there was none
};

/// The cache's index as the settings store keeps it under "paths": "_keys" and "_values", pair by pair.
struct CacheDetailsHolder {
    std::map<std::string, CacheFileDetail> urlToDetails;

    std::string ToJsonText() const;
    /// Empty for a text that is no such document; entries whose file name is not a GUID are dropped, so that no
    /// stored name can lead out of the folder.
    static CacheDetailsHolder FromJsonText(const std::string& text);
};

/// Downloaded pictures on disk, in the data folder's "cache", one file per picture, named by a GUID. Files are written
/// on one background thread, one after another with a pause of 0.1 s; the index is stored in the settings store
/// after each write and each removal. The main thread and the writer share the index under one lock.
///
/// Each file is written whole under a new name before the index points at it; writing a key again deletes the file
/// it named before. The writer is joined when the component ends, so no write outlives the engine.
class AssetCacher final : public Component {
public:
    static inline const std::string pathKey = "paths";
    static constexpr float ASSETS_WRITE_DELAY_SEC = 0.1f;

    /// The scene's cache, once one has woken.
    static AssetCacher* Instance();

    AssetCacher();
    ~AssetCacher() override;

    /// The key of a picture URL: the first "http(s):…" part up to a picture extension, so that every width that the
    /// resizer is asked for shares one entry; otherwise the URL itself.
    std::string GetCleanImageUrl(const std::string& url) const;
    /// Queues the body of a finished download for writing.
    void AddToCache(const std::string& url, const WebRequest& response);
    bool IsInCache(const std::string& url);
    /// The entry's file; only right after `IsInCache` said yes.
    std::filesystem::path GetLoadPath(const std::string& url);
    bool HasExpired(const std::string& key);
    void RemoveFromCache(const std::string& key);
    std::optional<std::string> GetFromCache(const std::string& key);
    void SaveCacheDetailsToPrefs();
    void EnableWriteToStorage(bool enabled);
    /// Deletes the folder, the stored index and "firstRun"; the index in memory stays.
    void Reset();
    void WriteCacheDetailsFile();

    const std::filesystem::path& CacheSaveLocation() const { return _folder; }
    /// Writes queued or running; for tests and for the quit.
    bool IsWriting();
    /// Replaces the settings store (the device's, by default). Before the component wakes.
    void SetSettingsStorage(std::shared_ptr<Core::IO::ISettingsStorage> storage) { _settings = std::move(storage); }

private:
    struct SaveData {
        std::string url, expirationDate, lastModifiedDate;
        int32_t size = 0;
        std::string data;
    };

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationQuit() override { JoinWriter(); }
    /// Under the lock.
    bool HasExpiredLocked(const std::string& key) const;
    void SaveLocked();
    void RemoveLocked(const std::string& key);
    void CheckForAssetsToWriteToStorage(bool saveEntriesToStorage);
    void Write(SaveData item);
    void JoinWriter();

    std::shared_ptr<Core::IO::ISettingsStorage> _settings;
    std::filesystem::path _folder;
    Regex _imageUrlRegex;

    std::mutex _mutex;  ///< guards everything below
    CacheDetailsHolder _details;
    std::string _cacheStats;
    std::deque<SaveData> _queue;
    bool _canSaveToStorage = true;
    bool _savingInProgress = false;
    float _checkNextAssetToWriteTimer = 0;  ///< seconds
    std::thread _writer;
};

}  // namespace KIVO::Catalog::RDS::AssetCache
