/*
 * Loads asset archives without holding up the main thread. A request goes through steps, each a
 * network fetch or a worker's job, and waits in the pending list between them; Publish looks at
 * the pending requests and starts the next step of each or finishes it. A named download tries the
 * disk cache first, then the network, then a worker that checks, decodes and stores the bytes.
 * Workers get copies of what they need and return a result, so requests and lists change on the
 * main thread alone.
 */
#include "engine/assets/asset_archives.h"

#include "base/crypto.h"
#include "base/files.h"
#include "base/log.h"
#include "engine/engine.h"
#include "engine/frame.h"
#include "engine/web/web_request.h"

namespace KIVO {

float ArchiveRequest::Progress() const {
    if (_done) return 1;
    // A read from memory, a file or the cache has no web request, so it stays at 0 until it is
    // done.
    return _web ? _web->DownloadProgress() : 0;
}

AssetArchives::AssetArchives() {
    // This cache must come first: DefaultCache takes the front of the list, and the current index
    // starts at 0.
    _caches.emplace_back(Engine::Current().DataFolder() / "archivecache");
    Frame().publish.Subscribe(_lifetime, [this] { Publish(); });
}

AssetArchives::~AssetArchives() = default;

const AssetArchiveCache& AssetArchives::AddCache(const std::filesystem::path& folder) {
    if (const auto* found = FindCache(folder)) return *found;
    return _caches.emplace_back(folder);
}

const AssetArchiveCache* AssetArchives::FindCache(const std::filesystem::path& folder) const {
    const auto found = std::ranges::find(_caches, folder, &AssetArchiveCache::Folder);
    return found == _caches.end() ? nullptr : &*found;
}

void AssetArchives::SetCurrentCache(const std::filesystem::path& folder) {
    AddCache(folder);
    // An index is kept and not a pointer, because adding a cache may move the others in memory.
    // AddCache has just made sure that the search succeeds.
    _current = size_t(std::ranges::find(_caches, folder, &AssetArchiveCache::Folder) - _caches.begin());
}

std::shared_ptr<ArchiveRequest> AssetArchives::LoadBytes(std::string bytes, std::string label) {
    auto request = std::make_shared<ArchiveRequest>();
    request->_label = label;
    Start(request,
          [bytes = std::move(bytes), label] { return ArchiveRequest::Decoded{AssetArchive::Read(bytes, label)}; });
    return request;
}

std::shared_ptr<ArchiveRequest> AssetArchives::LoadFile(const std::filesystem::path& file) {
    auto request = std::make_shared<ArchiveRequest>();
    request->_label = file.string();
    Start(request, [file] {
        const auto bytes = TryReadFile(file);
        if (!bytes) Log::Error("The asset archive " + file.string() + " cannot be read");
        return ArchiveRequest::Decoded{bytes ? AssetArchive::Read(*bytes, file.string()) : nullptr};
    });
    return request;
}

std::shared_ptr<ArchiveRequest> AssetArchives::Download(const std::string& url) {
    auto request = std::make_shared<ArchiveRequest>();
    request->_label = url;
    StartWeb(request, url);
    return request;
}

std::shared_ptr<ArchiveRequest> AssetArchives::Download(const std::string& url, const std::string& name,
                                                        const std::string& version, uint32_t crc) {
    auto request = std::make_shared<ArchiveRequest>();
    request->_label = url;
    request->_url = url;
    request->_name = name;
    request->_version = version;
    request->_crc = crc;
    const AssetArchiveCache& cache = CurrentCache();
    if (cache.PathOf(name, version).empty()) {
        Log::Error("The archive name \"" + name + "\" or version \"" + version + "\" is not safe to cache");
        // The empty name tells the worker that later decodes the download not to store it; the
        // archive still loads.
        request->_name.clear();
        StartWeb(request, url);
    } else if (!cache.Contains(name, version)) {
        StartWeb(request, url);
    } else {
        // Set ahead of the result; StartWeb takes it back when the cached copy turns out to be
        // missing or bad.
        request->_fromCache = true;
        // The capture copies the cache object, so the worker never reaches into the list of
        // caches, which the main thread may extend meanwhile.
        Start(request, [cache, name, version, crc, url] {
            const auto bytes = cache.Read(name, version, crc);
            if (!bytes) return ArchiveRequest::Decoded{nullptr, true};
            auto archive = AssetArchive::Read(*bytes, url + " (cached)");
            // A cached copy that no longer reads is worth nothing: fetch it again.
            if (!archive) RemoveFile(cache.PathOf(name, version));
            return ArchiveRequest::Decoded{archive, !archive};
        });
    }
    return request;
}

void AssetArchives::Start(const std::shared_ptr<ArchiveRequest>& request,
                          std::function<ArchiveRequest::Decoded()> work) {
    // A future from std::async waits for its work when it is destroyed, so a dropped request
    // leaves no worker running behind it.
    request->_work = std::async(std::launch::async, std::move(work));
    if (std::ranges::find(_pending, request) == _pending.end()) _pending.push_back(request);
}

void AssetArchives::StartWeb(const std::shared_ptr<ArchiveRequest>& request, const std::string& url) {
    request->_fromCache = false;
    request->_web = WebRequest::Get(url);
    request->_web->Send();
    if (std::ranges::find(_pending, request) == _pending.end()) _pending.push_back(request);
}

void AssetArchives::Publish() {
    // Finishing may start another step of the same request, which is then looked at in a later frame.
    auto pending = std::move(_pending);
    _pending.clear();
    for (const auto& request : pending) {
        // The work is tested before the web request, because a finished web request stays set
        // while its body is decoded. The other order would start the decoding again in the next
        // frame.
        if (request->_work.valid()) {
            // A wait of zero seconds only asks for the state and does not block the frame.
            if (request->_work.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
                _pending.push_back(request);
                continue;
            }
            // Taking the result leaves the future invalid, so after a cache miss the next frame
            // falls through to the web request.
            ArchiveRequest::Decoded decoded = request->_work.get();
            if (decoded.cacheMissed) {
                StartWeb(request, request->_url);
                continue;
            }
            Finish(*request, std::move(decoded.archive));
        } else if (request->_web && request->_web->IsDone()) {
            const WebRequest& web = *request->_web;
            if (web.IsNetworkError() || web.IsHttpError()) {
                request->_errorText = web.ErrorText();
                Log::Warning("The asset archive " + request->_label + " could not be fetched: " + web.ErrorText());
                Finish(*request, nullptr);
                continue;
            }
            // The current cache is looked up when the download ends, so a folder chosen during the
            // download is the one written to.
            Start(request, [cache = CurrentCache(), body = web.Body(), label = request->_label, name = request->_name,
                            version = request->_version, crc = request->_crc] {
                if (crc != 0 && Crc32(body) != crc) {
                    Log::Error("The asset archive " + label + " does not match its CRC " + std::to_string(crc));
                    // An empty outcome and not a cache miss, which would fetch the same URL again.
                    return ArchiveRequest::Decoded{};
                }
                auto archive = AssetArchive::Read(body, label);
                // Only an archive that proved whole is kept, so a damaged download leaves nothing behind.
                if (archive && !name.empty() && cache.Store(name, version, body, crc))
                    cache.RemoveOtherVersions(name, version);
                return ArchiveRequest::Decoded{archive};
            });
        } else {
            _pending.push_back(request);
        }
    }
}

void AssetArchives::Finish(ArchiveRequest& request, std::shared_ptr<AssetArchive> archive) {
    if (archive) {
        ReleaseUnused();
        // Only a weak pointer is kept here: the request and its users own the archive.
        _loaded.push_back(archive);
    }
    request._archive = std::move(archive);
    request._done = true;
    // Resolved last, so that whoever waits on the promise finds the archive and the done flag
    // already set.
    request._donePromise.Resolve();
}

std::shared_ptr<AssetArchive> AssetArchives::Loaded(const std::string& name) const {
    for (const auto& weak : _loaded) {
        // When two loaded archives share a name, the one that arrived first is found.
        if (auto archive = weak.lock(); archive && archive->IsLoaded() && archive->Name() == name) return archive;
    }
    return nullptr;
}

std::vector<std::shared_ptr<AssetArchive>> AssetArchives::AllLoaded() const {
    std::vector<std::shared_ptr<AssetArchive>> all;
    for (const auto& weak : _loaded) {
        if (auto archive = weak.lock(); archive && archive->IsLoaded()) all.push_back(std::move(archive));
    }
    return all;
}

void AssetArchives::UnloadAll(bool destroyObjects) {
    // AllLoaded returns a list of its own with owning pointers, so each archive stays alive
    // through its Unload and the list being walked does not change.
    for (const auto& archive : AllLoaded()) archive->Unload(destroyObjects);
    _loaded.clear();
}

void AssetArchives::ReleaseUnused() {
    std::erase_if(_loaded, [](const std::weak_ptr<AssetArchive>& weak) {
        const auto archive = weak.lock();
        return !archive || !archive->IsLoaded();
    });
}

}  // namespace KIVO
