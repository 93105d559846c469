#pragma once

#include "core/io/settings_storage.h"

namespace KIVO::Core::IO {

/// Passes each call to the running engine's settings store.
class DevicePrefsAdapter final : public ISettingsStorage {
public:
    void DeleteAll() override;
    void DeleteKey(const std::string& key) override;
    float GetFloat(const std::string& key, float defaultValue) override;
    int GetInt(const std::string& key, int defaultValue) override;
    std::string GetString(const std::string& key, const std::string& defaultValue) override;
    bool HasKey(const std::string& key) override;
    void Save() override;
    void SetFloat(const std::string& key, float value) override;
    void SetInt(const std::string& key, int value) override;
    void SetString(const std::string& key, const std::string& value) override;
    using ISettingsStorage::GetFloat;
    using ISettingsStorage::GetInt;
    using ISettingsStorage::GetString;
};

struct TextFile {
    std::string Name, Text;
};

/// Text resources packaged with the app.
namespace TextFileUtility {
/// The text of the packaged resource at `bundledFilePath` less its extension, or nothing.
std::optional<std::string> ReadAllTextOfBundledFile(const std::string& bundledFilePath);
/// Every packaged text file under that resource folder, by resource name, in name order.
std::vector<TextFile> ContentsOfBundledDirectory(const std::string& directoryPath);
}  // namespace TextFileUtility

}  // namespace KIVO::Core::IO
