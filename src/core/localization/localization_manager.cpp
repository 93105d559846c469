/*
 * Chooses the locale at start and answers requests for texts from that locale's table. `Init`
 * builds the lists of locales, loads the tables of the supported ones, then settles the current
 * locale from the stored choice, the configured override or the device, in that order. `GetText`
 * looks in the selected table and then in the fallback one, and the policy methods go through it.
 * `ChangeLanguage` swaps the selected table, stores the choice and tells the subscribers. The
 * Chinese regions have to be filled in before `Init`, which already uses them.
 */
#include "core/localization/localization_manager.h"

#include <algorithm>

#include "base/errors.h"
#include "base/files.h"
#include "base/json_record.h"
#include "base/log.h"
#include "base/strings.h"
#include "core/io/settings_storage.h"
#include "core/localization/locale_utils.h"
#include "core/native/native_api.h"
#include "core/settings/resources_manager.h"
#include "engine/engine_local.h"
#include "engine/resources.h"

namespace KIVO::Core {
namespace {

bool ListHolds(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The texts are joined with nothing between them, so a space or line break has to be part of the
// texts themselves.
std::string JoinTexts(const LocalizationManager& manager, const std::vector<std::string>& terms) {
    std::string joined;
    for (const std::string& term : terms) joined += manager.GetText(term);
    return joined;
}

template <class T>
T ReadPackaged(const std::string& name) {
    const std::string path = std::string(LanguageItem::RESOURCE_FOLDER) + name;
    const auto file = Resources().FindFile(path, ".json");
    if (file.empty()) throw IOException("The localization asset " + path + " is missing");
    try {
        return FromJsonText<T>(ReadFile(file), JsonMatch::Strict);
    } catch (const JsonException& error) {
        throw JsonException(path + ": " + error.what());
    }
}

}  // namespace

void LocalizationManager::LoadPackaged() {
    _legalTextsConfiguration = ReadPackaged<LegalTextsConfiguration>("legal_texts");
    _chineseRegionsConfig = ReadPackaged<ChineseRegionsConfiguration>("chinese_regions");
}

Ref<LocalizationManager>& LocalizationManager::Instance() {
    return EngineLocal<Ref<LocalizationManager>>();
}

void LocalizationManager::Awake() {
    // A scene that brings a second root object brings a second manager, which its root destroys at once: the live,
    // initialised one stays the instance.
    if (!Instance()) Instance() = this;
}

// The `Locale` constructor throws for a text that is no locale, so `Init` matches the device's and
// the stored text first; a bad configured one stops `Init`.
Locale LocalizationManager::CreateLocale(const std::string& localeString, std::shared_ptr<Sprite> flag) const {
    return Locale(localeString, _nativeAPI->GetDisplayStringForLocale(localeString), std::move(flag));
}

void LocalizationManager::Init(ResourcesManager& resourcesManager, Native::INativeAPI& nativeAPI,
                               IO::ISettingsStorage& settingsStorage) {
    _resourcesManager = &resourcesManager;
    _nativeAPI = &nativeAPI;
    _settingsStorage = &settingsStorage;
    const CoreConfiguration& core = resourcesManager.GetCoreConfiguration();

    for (const auto* list : {&core.SupportedLocales(), &core.ExtraLocales()}) {
        for (const SupportedLocale& entry : *list) {
            Locale locale = CreateLocale(entry.Locale, entry.Flag);
            _allLocales.push_back(locale);
            if (entry.isSupported) _supportedLocales.push_back(locale);
        }
    }
    for (const Locale& locale : _supportedLocales) {
        // Entries of the same language and region share one table. A null from `Load` is kept, so
        // `TableOf` answers the same for a table that is not packaged as for a locale that is not
        // in the map.
        if (!_languagesDict.contains(locale)) _languagesDict.emplace(locale, LanguageItem::Load(locale.FullLocale()));
    }
    _fallbackLocale = CreateLocale(core.FallbackLocale().Locale, core.FallbackLocale().Flag);

    const std::string deviceLocaleString = ReplaceAll(_nativeAPI->GetDeviceLocale(), "-", "_");
    Log::Info("deviceLocaleString = " + deviceLocaleString);
    _deviceLocale = LocaleUtils::Match(deviceLocaleString)
                        ? CreateLocale(deviceLocaleString, resourcesManager.GetFlag(ToLowerAscii(deviceLocaleString)))
                        : _fallbackLocale;

    // A stored text that is no locale is ignored rather than stopping the start: it can only come from an older
    // build or a damaged store, and the device's own choice is a better answer than no texts at all.
    const std::string stored = _settingsStorage->GetString(LOCALE_KEY);
    std::optional<Locale> current;
    if (!stored.empty()) {
        if (LocaleUtils::Match(stored)) {
            current = CreateLocale(stored, resourcesManager.GetFlag(stored));
        } else {
            Log::Warning("The stored language '" + stored + "' is no locale and is ignored");
        }
    }
    if (!current && !core.OverrideLocale().Locale.empty()) {
        current = CreateLocale(core.OverrideLocale().Locale, core.OverrideLocale().Flag);
    }
    // Without a stored or override locale the device decides; `GetCurrentLocale` reads
    // `_deviceLocale` and `_fallbackLocale`, so both have to be set by now.
    _currentLocale = current ? *current : GetCurrentLocale();

    _selectedLanguage = TableOf(_currentLocale);
    // The fallback table comes from the same map, so it is null unless the fallback locale is
    // among the supported ones and its file is packaged.
    _fallbackLanguage = TableOf(_fallbackLocale);
    if (!_selectedLanguage) _selectedLanguage = _fallbackLanguage;
    Log::Info("Region is china = " + BoolText(IsChina()));
    Log::Info("_currentLocale = " + _currentLocale.ToString());
}

std::shared_ptr<LanguageItem> LocalizationManager::TableOf(const Locale& locale) const {
    const auto found = _languagesDict.find(locale);
    return found == _languagesDict.end() ? nullptr : found->second;
}

Locale LocalizationManager::GetCurrentLocale() const {
    const CoreConfiguration& core = _resourcesManager->GetCoreConfiguration();
    const std::string device = ToLowerAscii(_deviceLocale.FullLocale());
    for (const auto* list : {&core.SupportedLocales(), &core.ExtraLocales()}) {
        for (const SupportedLocale& entry : *list) {
            // Only the device's side is lower-cased, so "en_US" matches an entry written "en_us".
            // The device's `Locale` is returned rather than one made from the entry, so it keeps
            // its calendar.
            if (entry.isSupported && entry.Locale == device) return _deviceLocale;
        }
    }
    if (const auto region = GetSupportedRegion(_deviceLocale.FullLocale())) {
        return CreateLocale(*region, _resourcesManager->GetFlag(*region));
    }
    return _fallbackLocale;
}

// Looks first for a supported entry of the same region, whatever its language, and the first in
// configuration order wins: with "de_ch" listed before "it_ch", a device on "fr_CH" gets "de_ch".
// The Chinese lists are asked only when no entry shares the region.
std::optional<std::string> LocalizationManager::GetSupportedRegion(const std::string& deviceLocaleString) const {
    // The last underscore splits off the region, so "zh_hant_TW" gives "zh_hant" and "tw".
    const size_t split = deviceLocaleString.rfind('_');
    const std::string language = deviceLocaleString.substr(0, split);
    const std::string region = split == std::string::npos ? "" : ToLowerAscii(deviceLocaleString.substr(split + 1));
    for (const SupportedLocale& entry : _resourcesManager->GetCoreConfiguration().SupportedLocales()) {
        const std::string text = ToLowerAscii(entry.Locale);
        const size_t own = text.rfind('_');
        if (entry.isSupported && own != std::string::npos && text.substr(own + 1) == region) return entry.Locale;
    }
    const LanguageRegionItem& toChinese = _chineseRegionsConfig.languageRegionThatSetLanguagesToChinese;
    for (const std::string& configured : toChinese.languages) {
        if (language == ToLowerAscii(configured)) return _chineseRegionsConfig.chineseLocale;
    }
    for (const std::string& configured : toChinese.regions) {
        if (region == ToLowerAscii(configured)) return _chineseRegionsConfig.chineseLocale;
    }
    return std::nullopt;
}

// Goes by the device's locale, not the chosen one, so `ChangeLanguage` does not alter the answer.
// A match of either the language or the region is enough.
bool LocalizationManager::IsChina() const {
    const LanguageRegionItem& chinese = _chineseRegionsConfig.languageRegionThatAreChinese;
    return ListHolds(chinese.languages, ToLowerAscii(_deviceLocale.Language())) ||
           ListHolds(chinese.regions, ToLowerAscii(_deviceLocale.Region()));
}

std::string LocalizationManager::GetText(const std::string& term) const {
    if (_selectedLanguage) {
        const auto found = _selectedLanguage->texts.find(term);
        if (found != _selectedLanguage->texts.end()) return found->second;
    }
    Log::Error("term not found " + term + " switching to fallback locale (" + _fallbackLocale.FullLocale() + ")");
    if (_fallbackLanguage) {
        const auto found = _fallbackLanguage->texts.find(term);
        if (found != _fallbackLanguage->texts.end()) return found->second;
    }
    Log::Error("term not found in falback locale also" + term);
    return "";
}

void LocalizationManager::ChangeLanguage(const Locale& locale) {
    if (locale == _currentLocale) return;
    // The requested locale stays current and is stored even when its table is missing; only the
    // texts then come from the fallback.
    _currentLocale = locale;
    _selectedLanguage = TableOf(locale);
    if (!_selectedLanguage) {
        Log::Error("selected language (" + locale.ToString() +
                   ") is not included in build, defaulting to fallback language (" + _fallbackLocale.ToString() + ")");
        _selectedLanguage = _fallbackLanguage;
    }
    // Stored as "en_us", which `Init` can read back because the `Locale` constructor restores the
    // case of both parts.
    _settingsStorage->SetString(LOCALE_KEY, ToLowerAscii(_currentLocale.FullLocale()));
    OnLanguageChangedEvent.Raise(_currentLocale);
}

const LegalSubmenuTerms& LocalizationManager::TermsOf(PolicyType policy) const {
    const auto index = static_cast<size_t>(policy);
    // A kind past the end of the configured list throws. The reference returned below points into
    // the configuration, so it lasts only as long as that list is left unchanged.
    if (index >= _legalTextsConfiguration.submeniusTerms.size()) {
        throw ArgumentException("There are no legal texts of kind " + std::to_string(index));
    }
    return _legalTextsConfiguration.submeniusTerms[index];
}

std::string LocalizationManager::GetPolicyTitle(PolicyType policy) const {
    return GetText(TermsOf(policy).title);
}

// Gives one entry for each term, with the five arrays run together in order, so the borders
// between the arrays are lost.
std::vector<std::string> LocalizationManager::GetPolicySections(PolicyType policy) const {
    const LegalSubmenuTerms& terms = TermsOf(policy);
    std::vector<std::string> sections;
    for (const auto* list : {&terms.submenuTexts, &terms.submenuTexts2, &terms.submenuTexts3, &terms.submenuTexts4,
                             &terms.submenuTexts5}) {
        for (const std::string& term : *list) sections.push_back(GetText(term));
    }
    return sections;
}

// Gives one entry for each array. The first is there even when its array is empty, while later
// empty ones are left out: arrays of 2, 0, 1, 0 and 0 terms give two entries.
std::vector<std::string> LocalizationManager::GetPolicyBody(PolicyType policy) const {
    const LegalSubmenuTerms& terms = TermsOf(policy);
    std::vector<std::string> body{JoinTexts(*this, terms.submenuTexts)};
    for (const auto* list : {&terms.submenuTexts2, &terms.submenuTexts3, &terms.submenuTexts4, &terms.submenuTexts5}) {
        if (!list->empty()) body.push_back(JoinTexts(*this, *list));
    }
    return body;
}

}  // namespace KIVO::Core
