/*
 * Fills the settings assets from packaged JSON, attaches the flag pictures to the configured
 * locales and looks a flag up by locale name.
 */
#include "core/settings/resources_manager.h"

#include "base/files.h"
#include "base/json_record.h"
#include "base/strings.h"
#include "core/localization/locale_utils.h"
#include "engine/render/texture.h"
#include "engine/resources.h"

namespace KIVO::Core {
namespace {

// The asset is assigned only after the whole text has parsed, so a malformed file leaves it as it
// was. The parse error is thrown again with the path in front.
template <class T>
void ReadAsset(const std::string& name, T& asset) {
    const std::string path = std::string(ResourcesManager::SETTINGS_FOLDER) + name;
    const auto file = Resources().FindFile(path, ".json");
    if (file.empty()) throw IOException("The settings asset " + path + " is missing");
    try {
        asset = FromJsonText<T>(ReadFile(file), JsonMatch::Strict);
    } catch (const JsonException& error) {
        throw JsonException(path + ": " + error.what());
    }
}

void LoadFlags(std::vector<SupportedLocale>& locales) {
    for (SupportedLocale& entry : locales) {
        if (!entry.flagPath.empty()) entry.Flag = Resources().Load<Sprite>(entry.flagPath);
    }
}

}  // namespace

void ResourcesManager::LoadPackaged() {
    ReadAsset("kivo_settings", _kivoSettings);
    ReadAsset("core_configuration", _coreConfiguration);
    ReadAsset("ui_configuration", _uiConfiguration);
    ReadAsset("services_configuration", _servicesConfiguration);
    ReadAsset("gallery_tags", _galleryTags);
    // Flags come last because `ReadAsset` replaces the locale lists, and with them any `Flag`
    // already loaded.
    LoadFlags(_kivoSettings._localizationConfiguration._supportedLocales);
    LoadFlags(_kivoSettings._localizationConfiguration._extraLocales);
    LoadFlags(_coreConfiguration._supportedLocales);
    LoadFlags(_coreConfiguration._extraLocales);
}

std::shared_ptr<Sprite> ResourcesManager::GetFlag(const std::string& localeName) const {
    const auto match = LocaleUtils::Match(localeName);
    // A name such as "pt-BR" becomes "pt_br". An unmatched name becomes "_", which equals no entry
    // written in that form.
    const std::string key = match ? ToLowerAscii(match->language) + "_" + ToLowerAscii(match->region) : "_";
    const LocalizationConfiguration& locales = _kivoSettings._localizationConfiguration;
    for (const auto* list : {&locales.SupportedLocales(), &locales.ExtraLocales()}) {
        for (const SupportedLocale& entry : *list) {
            // The first match ends the search even if its `Flag` is null, so a supported locale
            // hides an extra one of the same text.
            if (entry.Locale == key) return entry.Flag;
        }
    }
    return nullptr;
}

}  // namespace KIVO::Core
