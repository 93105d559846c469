/*
 * Keeps downloaded pictures as files with an index from cleaned address to file name and dates. A
 * download is queued on the main thread, a short-lived writer thread stores it and updates the
 * index, and a timer counted down in the frame update then saves the index and starts the next
 * item. The queue, index, timer and progress mark are shared under one mutex, which is not
 * recursive: methods ending in "Locked" expect it to be held, while the others take it themselves.
 * Lookups treat an entry past its expiry date as absent.
 */
#include "catalog_data/rds/asset_cacher.h"

#include <charconv>
#include <chrono>

#include "base/dates.h"
#include "base/files.h"
#include "base/guid.h"
#include "base/json.h"
#include "base/log.h"
#include "base/uri.h"
#include "core/io/device_prefs_adapter.h"
#include "engine/engine.h"
#include "engine/engine_local.h"
#include "engine/frame.h"
#include "engine/web/web_request.h"

namespace KIVO::Catalog::RDS::AssetCache {
namespace {

struct CurrentCacher {
    Ref<AssetCacher> cacher;
};

/// An expiry or modification date as servers and earlier runs wrote it; the earliest instant when it is none.
Timestamp ParseDate(const std::string& text) {
    // The HTTP form is tried first, then ISO 8601. Text that is neither gives an instant before
    // any current time, so `HasExpiredLocked` counts such an entry as expired.
    if (auto http = TryParseHttpDate(text)) return *http;
    if (auto iso = TryParseIso8601(text)) return *iso;
    return Timestamp::min();
}

/// The start of the day three calendar months after `from`, as an HTTP date.
std::string ThreeMonthsOn(Timestamp from) {
    using namespace std::chrono;
    // The time of day is cut off first, as calendar arithmetic needs whole days: 15 January 10:30
    // gives 15 April 00:00.
    year_month_day day = year_month_day{floor<days>(from)} + months(3);
    // A day that the month lacks (31 May + 3 months) becomes the month's last.
    if (!day.ok()) day = day.year() / day.month() / last;
    return FormatHttpDate(Timestamp(sys_days(day)));
}

}  // namespace

// Both arrays are filled in one pass over the map, so the same index in each belongs to one entry;
// `FromJsonText` relies on that.
std::string CacheDetailsHolder::ToJsonText() const {
    Json keys = Json::Array(), values = Json::Array();
    for (const auto& [key, detail] : urlToDetails) {
        keys.Add(key);
        values.Add(Json::Object({{"filename", detail.filename},
                                 {"expirationDate", detail.expirationDate},
                                 {"lastModifiedDate", detail.lastModifiedDate},
                                 {"size", detail.size}}));
    }
    return Json::Object({{"_keys", keys}, {"_values", values}}).ToIndentedString();
}

CacheDetailsHolder CacheDetailsHolder::FromJsonText(const std::string& text) {
    CacheDetailsHolder holder;
    const Json json = Json::TryParse(text);
    if (!json.IsObject() || !json["_keys"].IsArray() || !json["_values"].IsArray()) return holder;
    const auto keys = json["_keys"].Items();
    const auto values = json["_values"].Items();
    // When the arrays differ in length, the surplus of the longer one is ignored.
    for (size_t i = 0; i < std::min(keys.size(), values.size()); ++i) {
        const Json& value = values[i];
        if (!keys[i].IsString() || !value.IsObject() || !value["filename"].IsString()) continue;
        CacheFileDetail detail{.filename = value["filename"].AsString()};
        // Parsing alone would admit other spellings of a GUID; the round trip accepts only the
        // exact form that `ToString` produces, which is also how `Write` names its files.
        if (!Guid::TryParse(detail.filename) || Guid::TryParse(detail.filename)->ToString() != detail.filename) {
            Log::Warning("Dropped a picture cache entry whose file name is no GUID: " + detail.filename);
            continue;
        }
        if (value["expirationDate"].IsString()) detail.expirationDate = value["expirationDate"].AsString();
        if (value["lastModifiedDate"].IsString()) detail.lastModifiedDate = value["lastModifiedDate"].AsString();
        if (value["size"].IsInteger()) detail.size = int32_t(value["size"].AsInt64());
        // Does not overwrite: if a key occurs twice, its first valid entry stays.
        holder.urlToDetails.emplace(keys[i].AsString(), std::move(detail));
    }
    return holder;
}

AssetCacher* AssetCacher::Instance() {
    return EngineLocal<CurrentCacher>().cacher.Get();
}

AssetCacher::AssetCacher()
    : _imageUrlRegex(R"((http(s?):)([/|.|\w|\s|-])*\.(?:jpg|jpeg|gif|png))", Regex::IgnoreCase) {}

AssetCacher::~AssetCacher() {
    JoinWriter();
}

void AssetCacher::Awake() {
    EngineLocal<CurrentCacher>().cacher = this;
    // A store set before waking is kept; the device's preferences are only the fallback.
    if (!_settings) _settings = std::make_shared<Core::IO::DevicePrefsAdapter>();
    _folder = Engine::Current().DataFolder() / "cache";
    std::error_code ignored;
    std::filesystem::create_directories(_folder, ignored);
    const std::lock_guard lock(_mutex);
    if (_settings->HasKey(pathKey)) _details = CacheDetailsHolder::FromJsonText(_settings->GetString(pathKey));
}

void AssetCacher::OnDestroy() {
    JoinWriter();
}

// Does nothing if no writer was started or it has been joined already, so repeated calls at quit,
// destroy and destruction are fine. Never call it with `_mutex` held while a write is running: the
// writer needs that lock to finish, and both would wait forever.
void AssetCacher::JoinWriter() {
    if (_writer.joinable()) _writer.join();
}

std::string AssetCacher::GetCleanImageUrl(const std::string& url) const {
    try {
        // The resizer's address carries the picture's own, percent-encoded; the key is found in the decoded text.
        if (const auto match = _imageUrlRegex.Find(Uri::UnescapeDataString(url))) return match->Text();
    } catch (const std::exception& error) {
        Log::Warning(std::string("Picture address too long to match: ") + error.what());
    }
    return url;
}

void AssetCacher::AddToCache(const std::string& url, const WebRequest& response) {
    SaveData item{.url = GetCleanImageUrl(url), .data = response.Body()};
    item.expirationDate = response.ResponseHeader("Expires").value_or("");
    item.lastModifiedDate = response.ResponseHeader("Last-Modified").value_or("");
    const std::string length = response.ResponseHeader("Content-Length").value_or("");
    // Parsing fails on empty text and on numbers beyond 32 bits, and the size is then recorded as
    // 0.
    if (std::from_chars(length.data(), length.data() + length.size(), item.size).ec != std::errc()) item.size = 0;
    if (item.expirationDate.empty()) {
        // Without "Expires", the lifetime counts from the modification date, or from now if there
        // is none: modified on 10 March means expiry on 10 June at 00:00. A modification date that
        // cannot be read gives the start of 1970, so the entry is expired from the outset.
        const Timestamp from = item.lastModifiedDate.empty() ? UtcNow() : ParseDate(item.lastModifiedDate);
        item.expirationDate = from == Timestamp::min() ? FormatHttpDate(FromUnixSeconds(0)) : ThreeMonthsOn(from);
    }
    {
        const std::lock_guard lock(_mutex);
        _queue.push_back(std::move(item));
    }
    // Called after the block above has released the lock, since this method takes it again.
    CheckForAssetsToWriteToStorage(false);
}

// Not a pure query: an expired entry is removed here together with its file, and the index is
// saved.
bool AssetCacher::IsInCache(const std::string& url) {
    const std::string key = GetCleanImageUrl(url);
    const std::lock_guard lock(_mutex);
    const auto found = _details.urlToDetails.find(key);
    if (found == _details.urlToDetails.end()) return false;
    std::error_code error;
    if (!std::filesystem::is_regular_file(_folder / found->second.filename, error)) return false;
    if (!HasExpiredLocked(key)) return true;
    RemoveLocked(key);
    return false;
}

// Gives an empty path for an unknown address, and checks neither that the file exists nor that it
// is still current.
std::filesystem::path AssetCacher::GetLoadPath(const std::string& url) {
    const std::lock_guard lock(_mutex);
    const auto found = _details.urlToDetails.find(GetCleanImageUrl(url));
    return found == _details.urlToDetails.end() ? std::filesystem::path() : _folder / found->second.filename;
}

bool AssetCacher::HasExpired(const std::string& key) {
    const std::lock_guard lock(_mutex);
    return HasExpiredLocked(key);
}

bool AssetCacher::HasExpiredLocked(const std::string& key) const {
    const auto found = _details.urlToDetails.find(key);
    if (found == _details.urlToDetails.end()) return true;
    // An entry expires at the very instant of its date, not after it.
    return !(UtcNow() < ParseDate(found->second.expirationDate));
}

void AssetCacher::RemoveFromCache(const std::string& key) {
    const std::lock_guard lock(_mutex);
    RemoveLocked(key);
}

void AssetCacher::RemoveLocked(const std::string& key) {
    const auto found = _details.urlToDetails.find(key);
    if (found == _details.urlToDetails.end()) return;
    RemoveFile(_folder / found->second.filename);
    _details.urlToDetails.erase(found);
    SaveLocked();
}

// Looks the key up as given, so the caller passes a result of `GetCleanImageUrl`. An entry whose
// file cannot be read is dropped from the index in memory; an expired one gives nothing but stays.
std::optional<std::string> AssetCacher::GetFromCache(const std::string& key) {
    const std::lock_guard lock(_mutex);
    const auto found = _details.urlToDetails.find(key);
    if (found == _details.urlToDetails.end()) return std::nullopt;
    auto bytes = TryReadFile(_folder / found->second.filename);
    if (!bytes) {
        _details.urlToDetails.erase(found);
        return std::nullopt;
    }
    if (HasExpiredLocked(key)) return std::nullopt;
    return bytes;
}

void AssetCacher::SaveCacheDetailsToPrefs() {
    const std::lock_guard lock(_mutex);
    SaveLocked();
}

void AssetCacher::SaveLocked() {
    if (!_settings) return;
    _settings->SetString(pathKey, _details.ToJsonText());
    _settings->Save();
}

// Switching off does not interrupt a running write, and new pictures keep queueing. Switching on
// starts the first of them at once, unless a write or its pause is still under way.
void AssetCacher::EnableWriteToStorage(bool enabled) {
    {
        const std::lock_guard lock(_mutex);
        _canSaveToStorage = enabled;
    }
    CheckForAssetsToWriteToStorage(false);
}

void AssetCacher::Reset() {
    std::error_code ignored;
    std::filesystem::remove_all(_folder, ignored);
    if (_settings) {
        _settings->DeleteKey(pathKey);
        _settings->DeleteKey("firstRun");
    }
    // Made again at once, because writes put their files straight into this folder.
    std::filesystem::create_directories(_folder, ignored);
}

void AssetCacher::WriteCacheDetailsFile() {
    Log::Info("Writing cache details file");
    const std::lock_guard lock(_mutex);
    // `Write` gathers this text, one line with address and size per newly added key; a replaced
    // picture adds no line.
    WriteFileAtomically(_folder / "CacheDetails.txt", _cacheStats);
}

bool AssetCacher::IsWriting() {
    const std::lock_guard lock(_mutex);
    // The pause after a write counts as writing too, because the index is saved only when it ends.
    // With writing switched off, a filled queue keeps this true.
    return _savingInProgress || !_queue.empty() || _checkNextAssetToWriteTimer > 0;
}

void AssetCacher::Update() {
    bool check = false;
    {
        const std::lock_guard lock(_mutex);
        // With frames of 0.016 s, a pause of 0.1 s has 0.004 s left after six updates and ends in
        // the seventh. The timer runs only when above 0, so each pause triggers one check.
        if (_checkNextAssetToWriteTimer > 0) {
            _checkNextAssetToWriteTimer -= Time().deltaTime;
            check = _checkNextAssetToWriteTimer <= 0;
        }
    }
    if (check) CheckForAssetsToWriteToStorage(true);
}

// Starts at most one write, and only if writing is enabled, none is running and the pause is over.
// `saveEntriesToStorage` is true when the pause has just ended.
void AssetCacher::CheckForAssetsToWriteToStorage(bool saveEntriesToStorage) {
    std::unique_lock lock(_mutex);
    if (!_canSaveToStorage || _savingInProgress || _checkNextAssetToWriteTimer > 0) return;
    // Comes before the test for an empty queue; otherwise the index would not be stored after the
    // last picture.
    if (saveEntriesToStorage) SaveLocked();
    if (_queue.empty()) return;
    SaveData item = std::move(_queue.front());
    _queue.pop_front();
    // Set before the lock is released, so that a further call returns early instead of starting a
    // second writer.
    _savingInProgress = true;
    lock.unlock();
    // The previous writer has cleared its mark, so it is at its end.
    JoinWriter();
    // Assigning to a thread that is still joinable would terminate the program, hence the join
    // above. `mutable` lets the captured picture be moved into `Write` rather than copied.
    _writer = std::thread([this, item = std::move(item)]() mutable { Write(std::move(item)); });
}

// Runs on the writer thread. The file is written without the lock, so lookups on the main thread
// do not wait for it; only the index update holds it.
void AssetCacher::Write(SaveData item) {
    std::string replaced;
    try {
        const std::string name = Guid::New().ToString();
        WriteFileAtomically(_folder / name, item.data);
        const std::lock_guard lock(_mutex);
        CacheFileDetail detail{name, item.expirationDate, item.lastModifiedDate, item.size};
        auto found = _details.urlToDetails.find(item.url);
        if (found != _details.urlToDetails.end()) {
            replaced = std::exchange(found->second, std::move(detail)).filename;
        } else {
            _cacheStats += item.url + " " + std::to_string(item.size) + "\n";
            _details.urlToDetails.emplace(item.url, std::move(detail));
        }
    } catch (...) {
        // A picture that could not be written is simply not cached; it is fetched again next time.
    }
    if (!replaced.empty()) RemoveFile(_folder / replaced);
    const std::lock_guard lock(_mutex);
    // Reached after a failed write as well: if the mark stayed set, no later picture would be
    // written. The timer makes `Update` save the index from the main thread and go on with the
    // queue.
    _savingInProgress = false;
    _checkNextAssetToWriteTimer = ASSETS_WRITE_DELAY_SEC;
}

}  // namespace KIVO::Catalog::RDS::AssetCache
