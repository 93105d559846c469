/*
 * Fills the country list on the first showing and keeps three places in step with the choice: the
 * settings store, the header row and the ticks. Taps and the restored choice take the same path
 * through OnOptionClicked, which stores the locale, copies the row into the header and raises
 * languageChangedEvent. The locale found on entry is kept apart from the current one, and
 * comparing the two on exit decides where the user goes.
 */
#include "app/screens/catalog_change_screen_controller.h"

#include "app/locale_tables.h"
#include "app/screens/catalog_language_option.h"
#include "app/screens/country_flag.h"
#include "app/screens/favourites/list_sort.h"
#include "app/state_manager.h"
#include "base/errors.h"
#include "base/log.h"
#include "base/unicode.h"
#include "core/localization/localization_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/settings/settings_store.h"
#include "engine/templates.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace KIVO::App {
namespace {

/// The dictionary order of the language the app speaks now; the root order where ICU knows none for it.
Collator CurrentCultureCollator() {
    const Ref<Core::LocalizationManager>& localization = Core::LocalizationManager::Instance();
    if (localization) {
        try {
            return Collator(localization->CurrentLocale().FullLocale());
        } catch (const ArgumentException&) {
        }
    }
    return Collator();
}

}  // namespace

std::string CatalogChangeScreenController::GetCatalogLocaleFromStorage() {
    return SettingsStore::Current().GetString(CURRENT_CATALOG_KEYSTORE);
}

void CatalogChangeScreenController::SaveCatalogLocaleToStorage(const std::string& locale) {
    Log::Info("Saving catalog locale to storage: " + locale);
    SettingsStore::Current().SetString(CURRENT_CATALOG_KEYSTORE, locale);
}

void CatalogChangeScreenController::OnEnable() {
    // The rows survive hiding, so a later showing only restores the choice; an attempt that
    // produced no rows is repeated.
    if (_options.empty()) BuildOptions();
    // Both start equal, so leaving without a tap counts as no change.
    currentCatalog = savedCatalog = GetCatalogLocaleFromStorage();
    for (const Ref<CatalogLanguageOption>& option : _options) {
        if (option && option->Language() == savedCatalog) {
            // Replays the stored choice as if its row had been tapped, which sets the header and
            // the ticks. With no matching row, neither is touched.
            OnOptionClicked(*option);
            break;
        }
    }
}

void CatalogChangeScreenController::BuildOptions() {
    if (countriesMapper == nullptr) {
        Log::Error("Please assign a CountriesMapper scriptable object to the CatalogChangeScreenController component.");
        return;
    }
    // A copy, because the table is shared and const while the sort works in place.
    std::vector<CountriesMapper::CountryEntry> entries = countriesMapper->entries;
    const Collator collator = CurrentCultureCollator();
    SortList(entries, [&collator](const CountriesMapper::CountryEntry& a, const CountriesMapper::CountryEntry& b) {
        return collator.Compare(a.countryName, b.countryName);
    });
    for (const CountriesMapper::CountryEntry& entry : entries) {
        if (!catalogOptionPrefab || !listContainer) break;
        SceneObject& row = catalogOptionPrefab->Instantiate(&listContainer->GetTransform());
        row.SetName("Country " + entry.locale);
        row.GetTransform().SetLocalPosition(Vec3(0));
        auto* option = row.GetComponent<CatalogLanguageOption>();
        if (option == nullptr) continue;
        option->optionClickedEvent.Subscribe(this, &CatalogChangeScreenController::OnOptionClicked);
        // One raise reaches all rows, so the newly chosen row gains its tick and the former one
        // loses it in the same pass.
        languageChangedEvent.Subscribe(option, &CatalogLanguageOption::LanguageChanged);
        option->SetData(entry.locale, entry.countryName, CountryFlag(entry.flag));
        _options.push_back(Ref(*option));
    }
}

void CatalogChangeScreenController::OnOptionClicked(CatalogLanguageOption& option) {
    currentCatalog = option.Language();
    SaveCatalogLocaleToStorage(currentCatalog);
    // The header takes its text and picture from the row itself, so the row must have been through
    // SetData first.
    if (headerOption && option.name) {
        const std::string label = option.name->Text();
        headerOption->SetData(option.Language(), label, option.flag ? option.flag->sprite : nullptr);
    }
    languageChangedEvent.Raise(currentCatalog);
}

void CatalogChangeScreenController::OnExitScreenButtonPressed() {
    if (!stateManager) return;
    // Only the final choice counts: entering with "de", tapping "fr" and then "de" again ends in
    // Back. With nothing stored on entry, a tap on a country with a non-empty locale leads to the
    // welcome screen.
    if (savedCatalog != currentCatalog) {
        stateManager->GoToWelcome();  // the welcome screen sets up the chosen catalogue
    } else {
        stateManager->Back();
    }
}

}  // namespace KIVO::App
