/*
 * Collects the app's name and the camera text of each language from the packaged JSON tables. File
 * names are gathered first, each table is then loaded by its locale, and tables with incomplete
 * texts drop out when the translations are built. The functions share no state, so tables made by
 * hand work as well as loaded ones.
 */
#include "app/widgets/translations_provider.h"

#include <filesystem>

#include "core/localization/language_item.h"
#include "engine/resources.h"

namespace KIVO::App {
namespace {

constexpr std::string_view TABLE_PREFIX = "Localization_";

// A term with an empty text gives the same result as a missing one, so `GetTranslations` skips
// both alike.
std::string TextOf(const TranslationsProvider::LanguageTable& table, const std::string& term) {
    const auto found = table.texts.find(term);
    return found == table.texts.end() ? "" : found->second;
}

/// The names of the packaged tables; of two with one name, the first folder's.
std::map<std::string, std::filesystem::path> PackagedTableNames() {
    std::map<std::string, std::filesystem::path> names;
    for (const std::filesystem::path& folder : Resources().folders) {
        const std::filesystem::path tables = folder / Core::LanguageItem::RESOURCE_FOLDER;
        std::error_code error;
        // With the error code, a folder that cannot be opened gives an empty loop instead of an
        // exception.
        for (const auto& entry : std::filesystem::directory_iterator(tables, error)) {
            const std::string name = entry.path().stem().string();
            if (entry.path().extension() == ".json" && name.starts_with(TABLE_PREFIX)) names.emplace(name, entry);
        }
    }
    return names;
}

}  // namespace

std::string TranslationVO::ToString() const {
    return language + " " + applicationName + " " + cameraPermissionMessage;
}

std::vector<TranslationsProvider::LanguageTable> TranslationsProvider::LoadLanguageTables() {
    std::vector<LanguageTable> tables;
    for (const auto& [name, file] : PackagedTableNames()) {
        // The loader gets the locale alone: "Localization_en_US" is cut to "en_US".
        const auto item = Core::LanguageItem::Load(name.substr(TABLE_PREFIX.size()));
        if (!item) continue;
        tables.push_back(LanguageTable{name, item->texts});
    }
    return tables;
}

std::vector<TranslationVO> TranslationsProvider::GetTranslations(const std::vector<LanguageTable>& tables) {
    std::vector<TranslationVO> translations;
    for (const LanguageTable& table : tables) {
        std::string name = GetAppName(table), camera = GetCameraUsageDescription(table);
        if (name.empty() || camera.empty()) continue;
        // The region is lost here, so tables for en_US and en_GB give two entries that both say
        // "en".
        translations.push_back({GetLanguage(table), std::move(name), std::move(camera)});
    }
    return translations;
}

std::string TranslationsProvider::GetAppName(const LanguageTable& item) {
    return TextOf(item, APP_NAME_TERM);
}

std::string TranslationsProvider::GetCameraUsageDescription(const LanguageTable& item) {
    return TextOf(item, CAMERA_PERMISSION_TERM);
}

std::string TranslationsProvider::GetLanguage(const LanguageTable& item) {
    const size_t first = item.name.find('_');
    // In "Localization_en_US" the language begins at 13 and the next "_" is at 15, which leaves
    // two characters. A name without "_" is returned whole.
    const size_t begin = first == std::string::npos ? 0 : first + 1;
    const size_t next = item.name.find('_', begin);
    return item.name.substr(begin, next == std::string::npos ? std::string::npos : next - begin);
}

}  // namespace KIVO::App
