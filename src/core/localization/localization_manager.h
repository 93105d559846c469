#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/event.h"
#include "core/localization/language_item.h"
#include "core/localization/locale.h"
#include "engine/scene/component.h"

namespace KIVO::Core {

class ResourcesManager;
namespace IO {
class ISettingsStorage;
}
namespace Native {
class INativeAPI;
}

/// The current locale, the text tables and the language change. It wakes first of all components, but only
/// publishes itself then: `KivoRoot` calls `Init` as the last step of making the services. Main thread only.
class LocalizationManager final : public Component {
public:
    static constexpr const char* LOCALE_KEY = "SavedDeviceLanguage";
    static constexpr int EXECUTION_ORDER = -1001;

    /// The scene's manager, from its wake-up on.
    static Ref<LocalizationManager>& Instance();

    /// The three outlive this component.
    void Init(ResourcesManager& resourcesManager, Native::INativeAPI& nativeAPI, IO::ISettingsStorage& settingsStorage);

    Locale CurrentLocale() const { return _currentLocale; }
    /// The same list on every call, in configuration order.
    const std::vector<Locale>& SupportedLocales() const { return _supportedLocales; }
    const std::vector<Locale>& AllLocales() const { return _allLocales; }
    bool IsChina() const;

    /// Never fails: a missing term gives "" after two error lines.
    std::string GetText(const std::string& term) const;
    /// Does nothing for a locale of the current language and region.
    void ChangeLanguage(const Locale& locale);

    std::string GetPolicyTitle(PolicyType policy) const;
    std::vector<std::string> GetPolicySections(PolicyType policy) const;
    std::vector<std::string> GetPolicyBody(PolicyType policy) const;

    /// Raised after the new locale, its table and the stored value are in place.
    Event<const Locale&> OnLanguageChangedEvent;

    /// Reads the legal texts and the Chinese regions from the packaged files next to the text tables. Throws
    /// `IOException` or `JsonException` naming the file.
    void LoadPackaged();

    /// Set with the scene, before `Init`.
    LegalTextsConfiguration _legalTextsConfiguration;
    ChineseRegionsConfiguration _chineseRegionsConfig;

    int ExecutionOrder() const override { return EXECUTION_ORDER; }

protected:
    void Awake() override;

private:
    Locale CreateLocale(const std::string& localeString, std::shared_ptr<Sprite> flag) const;
    Locale GetCurrentLocale() const;
    std::optional<std::string> GetSupportedRegion(const std::string& deviceLocaleString) const;
    std::shared_ptr<LanguageItem> TableOf(const Locale& locale) const;
    const LegalSubmenuTerms& TermsOf(PolicyType policy) const;

    ResourcesManager* _resourcesManager = nullptr;
    Native::INativeAPI* _nativeAPI = nullptr;
    IO::ISettingsStorage* _settingsStorage = nullptr;
    std::unordered_map<Locale, std::shared_ptr<LanguageItem>> _languagesDict;
    std::shared_ptr<LanguageItem> _selectedLanguage, _fallbackLanguage;
    std::vector<Locale> _supportedLocales, _allLocales;
    Locale _deviceLocale, _currentLocale, _fallbackLocale;
};

}  // namespace KIVO::Core
