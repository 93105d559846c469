#pragma once

#include <memory>
#include <string>

#include "core/settings/core_configuration.h"
#include "core/settings/fixed_settings.h"
#include "core/ui/ui_configuration.h"
#include "engine/scene/component.h"

namespace KIVO::Core {

/// A tag of the gallery service: its id and its name.
struct GalleryTag {
    std::string guid, tag;
    void ListMembers(auto& member) {
        member("guid", guid);
        member("tag", tag);
    }
};
struct GalleryTags {
    std::vector<GalleryTag> galleryTags;
    void ListMembers(auto& member) { member("galleryTags", galleryTags); }
};

/// The library's settings assets, on the root's object. `LoadPackaged` fills them from the packaged files under
/// "core/settings/"; a scene or a test may replace any of them before the root wakes.
class ResourcesManager final : public Component {
public:
    static constexpr const char* SETTINGS_FOLDER = "core/settings/";

    /// Throws `IOException` or `JsonException`, naming the file, when one is missing or malformed.
    void LoadPackaged();

    KIVOFixedSettingsInstaller& KivoSettings() { return _kivoSettings; }
    LocalizationConfiguration& GetLocalizationConfiguration() { return _kivoSettings._localizationConfiguration; }
    CoreConfiguration& GetCoreConfiguration() { return _coreConfiguration; }
    UiConfiguration& GetUiConfiguration() { return _uiConfiguration; }
    ServicesConfiguration& GetServicesConfiguration() { return _servicesConfiguration; }
    GalleryTags& GetGalleryTags() { return _galleryTags; }

    /// The flag of the first configured locale whose text is the language and region of `localeName` in lower
    /// case ("en-US" and "en_us" look up en_us), or null.
    std::shared_ptr<Sprite> GetFlag(const std::string& localeName) const;

private:
    KIVOFixedSettingsInstaller _kivoSettings;
    CoreConfiguration _coreConfiguration;
    UiConfiguration _uiConfiguration;
    ServicesConfiguration _servicesConfiguration;
    GalleryTags _galleryTags;
};

}  // namespace KIVO::Core
