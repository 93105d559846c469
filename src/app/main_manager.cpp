/*
 * Takes the app from wake-up to a loaded catalogue. One pass runs InitAppCatalog,
 * CatalogDownloaded and ProductsAndThemesReady, each handing the completion callback to the next;
 * the first sets catalogInitInProgress and the last clears it. Three polling routines work beside
 * the passes: one repeats a failed pass while there is a network, one waits for the camera
 * permission before it starts tracking, and one fetches theme pictures. Running flags keep the
 * first two from being started twice.
 */
#include "app/main_manager.h"

#include <set>

#include "animation/animation_system.h"
#include "animation/tracking_manager.h"
#include "app/screens/catalog_change_screen_controller.h"
#include "app_support/device_type_provider.h"
#include "base/log.h"
#include "base/strings.h"
#include "base/unicode.h"
#include "catalog_data/assets/catalogue_app_config.h"
#include "catalog_data/catalog/catalog_manager.h"
#include "catalog_data/catalog/orchard_export_catalog_data.h"
#include "catalog_data/rds/remote_data_service.h"
#include "core/localization/localization_manager.h"
#include "core/native/native_api.h"
#include "core/root/kivo_root.h"
#include "engine/engine.h"
#include "engine/engine_local.h"
#include "engine/input/input.h"
#include "engine/settings/settings_store.h"
#include "engine/text/text_layout.h"
#include "engine/ui/label.h"

namespace KIVO::App {
namespace {

Ref<MainManager>& Current() {
    return EngineLocal<Ref<MainManager>>();
}

constexpr float PERMISSION_POLL_SECONDS = 0.3f;
constexpr float MONITOR_STEP_SECONDS = 0.1f;

using CatalogState = Catalog::CatalogManager::State;

}  // namespace

MainManager* MainManager::Instance() {
    return Current().Get();
}

void MainManager::Awake() {
    Current() = Ref(*this);
    SettingsStore::Current().SetString("SavedDeviceLanguage", "");
    Engine::Current().frameRate.targetFrameRate = 60;
    Engine::Current().frameRate.verticalSync = false;
    Engine::Current().frameRate.qualityLevel = 0;
    // All screens are hidden before the first one is entered, so no other screen stays visible
    // beside it.
    stateManager->HideAllScreens();
    Input().multiTouchEnabled = false;  // one finger at a time; the 3D viewers turn the second one on while shown
    stateManager->ForceGoToState(initialState);
}

void MainManager::DecideCatalogLocaleAndAppLanguage() {
    const Ref<Core::LocalizationManager>& localization = Core::LocalizationManager::Instance();
    if (localization) {
        // This is the fallback for when no table row applies: "en_GB" becomes "en-gb", the form
        // used in catalogue names.
        catalogLocale = ToLowerAscii(localization->CurrentLocale().FullLocale());
        std::ranges::replace(catalogLocale, '_', '-');
    }
    const LocaleMappingConfiguration& mapping = LocaleMappingConfiguration::Packaged();
    const std::string stored = CatalogChangeScreenController::GetCatalogLocaleFromStorage();
    if (stored.empty()) {
        // The first start: the device's locale decides, and the decision is kept. A device country of the table is
        // kept as itself, as the catalogue country screen keeps a choice: its catalogue locale (shared by several
        // countries) would name no country, and that screen and the scan screen's flag would show none.
        const Ref<Core::KivoRoot>& root = Core::KivoRoot::Instance();
        // Without a root or native API there is no entry; the next call then changes nothing, and
        // the fallback locale from above is what gets stored.
        const auto entry = root && root->nativeAPI ? mapping.GetEntry(root->nativeAPI->GetDeviceLocale())
                                                   : std::optional<LocaleEntry>();
        SetCatalogAndAppLanguage(entry);
        CatalogChangeScreenController::SaveCatalogLocaleToStorage(entry ? entry->originalLocale : catalogLocale);
    } else if (const auto chosen = mapping.GetEntry(stored)) {
        SetCatalogAndAppLanguage(chosen);  // a country chosen on the catalogue country screen
    } else {
        // A stored text without a table row, such as a fallback kept at the first start, is used
        // directly as the catalogue locale, and the app language stays as it is.
        catalogLocale = stored;
    }
}

// An absent entry leaves both settings alone. The catalogue locale is set even when there is no
// localization manager; only the language change needs one.
void MainManager::SetCatalogAndAppLanguage(const std::optional<LocaleEntry>& entry) {
    if (!entry) return;
    catalogLocale = entry->mappedJSON;
    const Ref<Core::LocalizationManager>& localization = Core::LocalizationManager::Instance();
    if (!localization) return;
    Core::Locale locale(entry->appLanguage, entry->appLanguage, CountriesMapper::Packaged().FlagOf(entry->appLanguage));
    localization->ChangeLanguage(locale);
}

void MainManager::InitAppCatalog(std::function<void()> OnComplete,
                                 std::function<void(float)> OnCatalogAssetBundleLoadingProgressUpdated) {
    // Set before any asynchronous step, so that CatalogInitMonitor waits for this pass instead of
    // starting another beside it.
    catalogInitInProgress = true;
    trackingManager->ResetArvo();  // tracking sets up again, with the new catalogue's pages
    DecideCatalogLocaleAndAppLanguage();
    Ref<MainManager> self(*this);
    animationSystem->Init([self, OnComplete = std::move(OnComplete),
                           progress = std::move(OnCatalogAssetBundleLoadingProgressUpdated)]() mutable {
        // The manager may be gone by the time the callback comes. The callback also moves its
        // captured functions onward, which is why it is mutable and good for one call only.
        if (!self) return;
        const std::string year = Catalog::CatalogueAppConfigManager::GetCatalogYear();
        // Put together only here, from the locale decided above and the year and period as they
        // stand once the animation system has called back.
        self->catalogName =
            year + "_" + Catalog::CatalogueAppConfigManager::GetCatalogYearPeriod() + "_" + self->catalogLocale;
        self->catalogManager->Init(self->catalogName, year, std::move(progress),
                                   [self, OnComplete = std::move(OnComplete)](const std::string& json) mutable {
                                       if (self) self->CatalogDownloaded(json, std::move(OnComplete));
                                   });
    });
}

void MainManager::CatalogDownloaded(const std::string& json, std::function<void()> onComplete) {
    Ref<MainManager> self(*this);
    remoteDataService->SetupProductsAndThemesFromCatalog(
        json,
        [self, onComplete = std::move(onComplete)]() mutable {
            if (self) self->ProductsAndThemesReady(std::move(onComplete));
        },
        [self](int current, int full, std::shared_ptr<Catalog::RDS::ThemeInfo> theme) {
            if (self) self->CatalogThemesInitProgress(current, full, std::move(theme));
        });
}

// The last step of a pass, reached by first starts and retries alike. The in-progress flag falls
// before onComplete runs, so the caller may start a new pass from there. A catalogue still
// NotInitialized leads to the retry monitor, unless that monitor is what started this pass; in
// other states catalogInitialized is raised, after onComplete.
void MainManager::ProductsAndThemesReady(std::function<void()> onComplete) {
    Ref<MainManager> self(*this);
    remoteDataService->GetThemes([self](const Catalog::RDS::ThemeList&) {
        if (self) self->StartRoutine(self->ThemeImagesMonitor());
    });
    PopulateFontAssets(catalogName);
    const bool loaded = catalogManager->GetState() == CatalogState::Initialized;
    // Tracking is set up by catalogue name, so it waits for a loaded catalogue. A monitor still
    // waiting for the permission serves this pass too.
    if (loaded && !trackingInitMonitorRunning) StartRoutine(TrackingInitMonitor());
    catalogInitInProgress = false;
    if (onComplete) onComplete();
    if (catalogManager->GetState() == CatalogState::NotInitialized) {
        if (!catalogInitMonitorRunning) StartRoutine(CatalogInitMonitor());
    } else {
        catalogInitialized.Raise();
    }
}

bool MainManager::HasCameraPermission() {
    return Engine::Current().GetHost().HasPermission(CAMERA_PERMISSION_NAME);
}

void MainManager::CatalogThemesInitProgress(int currentProgress, int fullProgress,
                                            std::shared_ptr<Catalog::RDS::ThemeInfo> loadedTheme) {
    // The casts keep the fraction: 3 of 12 gives 0.25, where whole-number division would give 0. A
    // total of zero or less reports 0 instead of dividing.
    catalogThemeLoaded.Raise(std::move(loadedTheme),
                             fullProgress <= 0 ? 0.f : float(currentProgress) / float(fullProgress));
}

// Ends once the catalogue is initialized. Each round waits until no pass is running and the
// network is there, so no retries are spent while offline.
Routine MainManager::CatalogInitMonitor() {
    catalogInitMonitorRunning = true;
    while (catalogManager->GetState() != CatalogState::Initialized) {
        while (catalogInitInProgress || !NetworkMonitor::HasNetworkConnection()) co_await Seconds(MONITOR_STEP_SECONDS);
        // The state is tested again because a pass may have succeeded during the wait. The retry
        // has no callbacks of its own; listeners learn of its success through catalogInitialized.
        if (catalogManager->GetState() != CatalogState::Initialized) InitAppCatalog({}, {});
    }
    catalogInitMonitorRunning = false;
}

Routine MainManager::TrackingInitMonitor() {
    trackingInitMonitorRunning = true;
    while (!HasCameraPermission()) co_await Seconds(PERMISSION_POLL_SECONDS);
    // The name is read after the wait, so if the catalogue changed before the permission came, the
    // current one is tracked. The flag falls only afterwards, which lets a later pass start a new
    // monitor.
    trackingManager->Init(catalogManager->GetCatalogName());
    trackingInitMonitorRunning = false;
}

Routine MainManager::ThemeImagesMonitor() {
    // Shared with the callback, which may come after this routine has ended with its object.
    const auto complete = std::make_shared<bool>(false);
    // Each round asks for the pictures still missing and waits for its completion, then counts
    // again, so pictures that failed are asked for once more. The shared flag must be lowered each
    // round, since the round before left it true.
    while (remoteDataService->GetThemeManager().GetThemeImagesToDownloadCount() > 0) {
        *complete = false;
        Ref<MainManager> self(*this);
        remoteDataService->GetThemeImages([complete] { *complete = true; },
                                          [self](int current, int full, std::shared_ptr<Catalog::RDS::ThemeInfo> t) {
                                              if (self) self->CatalogThemesInitProgress(current, full, std::move(t));
                                          });
        while (!*complete) co_await Seconds(MONITOR_STEP_SECONDS);
    }
}

void MainManager::ClearFontAssetsData() {
    // The hidden label is emptied first; otherwise its titles would still count as drawn text and
    // bring their glyphs back.
    if (pregenerateAtlasText) pregenerateAtlasText->SetText("");
    // The atlases of every font and its fall-backs shrink to what is drawn from now on.
    ClearGlyphAtlases();
}

// Works from the current catalogue of the data service, not from the name passed in. Products that
// are unknown or have no name are skipped.
void MainManager::PopulateFontAssets(const std::string& /*catalogName*/) {
    const auto catalogue = remoteDataService->GetCurrentCatalog();
    if (!catalogue || !pregenerateAtlasText) return;
    std::string titles;
    for (const int number : catalogue->GetAllModels()) {
        const auto product = remoteDataService->GetProductManager().GetProduct(std::to_string(number));
        if (product && product->header.name) titles += *product->header.name;
    }
    // Each text element once, in the order of its first appearance.
    std::set<std::string> seen;
    std::string elements;
    // Splitting by grapheme keeps a letter together with its combining marks. "Lamp" and "Lampe"
    // together leave "Lampe".
    for (const std::string& element : Graphemes(titles)) {
        if (seen.insert(element).second) elements += element;
    }
    // Escaped so that a character such as "<" in a title is drawn as a glyph and not read as
    // markup.
    pregenerateAtlasText->SetText(EscapeRichText(elements));
}

void MainManager::TestCatalogMappingIntegrity() const {
    Log::Info("Catalog locale mapping test - BEGIN");
    const LocaleMappingConfiguration& mapping = LocaleMappingConfiguration::Packaged();
    // Lists the countries for which GetEntry finds no row, the case in which the catalogue locale
    // falls back to the plain locale text.
    for (const auto& country : CountriesMapper::Packaged().entries) {
        if (!mapping.GetEntry(country.locale)) Log::Info("- Not mapped locale: " + country.locale);
    }
    Log::Info("Catalog locale mapping test - END");
}

}  // namespace KIVO::App
