#pragma once

#include <map>
#include <string>
#include <vector>

namespace KIVO::App {

/// The app's name and its reason for asking for the camera in one language.
struct TranslationVO {
    std::string language;  ///< as in the table's name: "en"
    std::string applicationName, cameraPermissionMessage;

    /// The three, joined by single spaces.
    std::string ToString() const;
    bool operator==(const TranslationVO&) const = default;
};

/// Gathers, for each packaged language, the texts that a device shows outside the app: the app's name under its icon
/// and the reason given when the camera is asked for. Made for packaging the app; nothing calls it at run time.
class TranslationsProvider {
public:
    static constexpr const char* APP_NAME_TERM = "App/AppName";
    static constexpr const char* CAMERA_PERMISSION_TERM = "ScanScreen/CameraPermission";

    /// One packaged language table: its asset name ("Localization_en_US") and its texts by term.
    struct LanguageTable {
        std::string name;
        std::map<std::string, std::string> texts;
    };

    /// The packaged text tables ("Localization_" and a full locale), by name.
    static std::vector<LanguageTable> LoadLanguageTables();

    /// Of the packaged tables.
    static std::vector<TranslationVO> GetTranslations() { return GetTranslations(LoadLanguageTables()); }
    /// One for each table that has both texts, in the order given.
    static std::vector<TranslationVO> GetTranslations(const std::vector<LanguageTable>& tables);

    /// Empty where the table lacks the term.
    static std::string GetAppName(const LanguageTable& item);
    static std::string GetCameraUsageDescription(const LanguageTable& item);
    /// What lies between the first "_" of the name and the next, or all after the first where there is no next:
    /// "Localization_en_US" gives "en".
    static std::string GetLanguage(const LanguageTable& item);
};

}  // namespace KIVO::App
