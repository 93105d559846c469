/*
 * Forwards preference calls to the engine's settings store and reads text files packaged as
 * resources. The adapter holds no state: it asks for the current store on each call, so it never
 * keeps a stale one. The two text readers share one list of extensions, which decides what counts
 * as text and, for a single file, which match wins.
 */
#include "core/io/device_prefs_adapter.h"

#include <algorithm>

#include "base/files.h"
#include "engine/resources.h"
#include "engine/settings/settings_store.h"

namespace KIVO::Core::IO {

void DevicePrefsAdapter::DeleteAll() {
    SettingsStore::Current().DeleteAll();
}
void DevicePrefsAdapter::DeleteKey(const std::string& key) {
    SettingsStore::Current().DeleteKey(key);
}
float DevicePrefsAdapter::GetFloat(const std::string& key, float defaultValue) {
    return SettingsStore::Current().GetFloat(key, defaultValue);
}
int DevicePrefsAdapter::GetInt(const std::string& key, int defaultValue) {
    return SettingsStore::Current().GetInt(key, defaultValue);
}
std::string DevicePrefsAdapter::GetString(const std::string& key, const std::string& defaultValue) {
    return SettingsStore::Current().GetString(key, defaultValue);
}
bool DevicePrefsAdapter::HasKey(const std::string& key) {
    return SettingsStore::Current().HasKey(key);
}
void DevicePrefsAdapter::Save() {
    SettingsStore::Current().Save();
}
void DevicePrefsAdapter::SetFloat(const std::string& key, float value) {
    SettingsStore::Current().SetFloat(key, value);
}
void DevicePrefsAdapter::SetInt(const std::string& key, int value) {
    SettingsStore::Current().SetInt(key, value);
}
void DevicePrefsAdapter::SetString(const std::string& key, const std::string& value) {
    SettingsStore::Current().SetString(key, value);
}

namespace {
constexpr const char* TEXT_EXTENSIONS[] = {".txt", ".json", ".xml", ".csv", ".md"};
}

std::optional<std::string> TextFileUtility::ReadAllTextOfBundledFile(const std::string& bundledFilePath) {
    const std::filesystem::path path(bundledFilePath);
    // The extension asked for is dropped: "configs/app.json" becomes "configs/app", and the list
    // is then tried in order, so an "app.txt" beside it would be found first.
    const std::string resource = (path.parent_path() / path.stem()).generic_string();
    for (const char* extension : TEXT_EXTENSIONS) {
        const auto file = Resources().FindFile(resource, extension);
        // The first file found settles the result; if reading it fails, later extensions are not
        // tried.
        if (!file.empty()) return TryReadFile(file);
    }
    return std::nullopt;
}

std::vector<TextFile> TextFileUtility::ContentsOfBundledDirectory(const std::string& directoryPath) {
    std::vector<TextFile> files;
    // A refused path gives the same empty list as a folder without text files.
    if (!IsSafeRelativePath(directoryPath)) return files;
    for (const auto& folder : Resources().folders) {
        // With an error code, a resource folder that lacks this directory yields an empty range
        // instead of throwing, and the search moves on.
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(folder / directoryPath, error)) {
            const std::string extension = entry.path().extension().string();
            const bool isText = std::find(std::begin(TEXT_EXTENSIONS), std::end(TEXT_EXTENSIONS), extension) !=
                                std::end(TEXT_EXTENSIONS);
            // Subfolders are not entered, and the extension match is case-sensitive, so ".JSON" is
            // skipped.
            if (!entry.is_regular_file() || !isText) continue;
            if (auto text = TryReadFile(entry.path())) files.push_back({entry.path().stem().string(), *text});
        }
    }
    // Directory iteration has no specified order, hence the sort. Equal names, such as from
    // "a.txt" and "a.json", are both kept, in no fixed order between them.
    std::sort(files.begin(), files.end(), [](const TextFile& a, const TextFile& b) { return a.Name < b.Name; });
    return files;
}

}  // namespace KIVO::Core::IO
