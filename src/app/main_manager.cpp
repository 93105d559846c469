#include "app/main_manager.h"

#include "app/app_texts.h"
#include "app/page_tracking.h"
#include "base/paths.h"
#include "core/localization/localization_manager.h"
#include "engine/engine.h"
#include "engine/engine_local.h"
#include "engine/input/input.h"
#include "engine/settings/settings_store.h"

namespace KIVO::App {
namespace {

Ref<MainManager>& Current() {
    return EngineLocal<Ref<MainManager>>();
}

constexpr float PERMISSION_POLL_SECONDS = 0.3f;

}  // namespace

MainManager* MainManager::Instance() {
    return Current().Get();
}

void MainManager::Awake() {
    Current() = Ref(*this);
    SettingsStore::Current().SetString("SavedDeviceLanguage", "");
    Engine::Current().frameRate.targetFrameRate = 60;
    DecideCatalogLocaleAndAppLanguage();
    stateManager->HideAllScreens();
    stateManager->ForceGoToState(initialState);
}

void MainManager::DecideCatalogLocaleAndAppLanguage() {
    const Ref<Core::LocalizationManager>& localization = Core::LocalizationManager::Instance();
    if (localization) AppTexts::Current().SetLanguage(localization->CurrentLocale().Language());
}

void MainManager::InitAppCatalog(std::function<void()> onComplete, std::function<void(float)> onProgress) {
    catalogInitInProgress = true;
    DecideCatalogLocaleAndAppLanguage();
    // The packaged catalogue is at hand at once; a downloaded one replaces it once the catalogue service is wired.
    if (onProgress) onProgress(1);
    if (!trackingInitMonitorRunning && !(PageTracking::Instance() && PageTracking::Instance()->IsInitialized()))
        StartRoutine(TrackingInitMonitor());
    catalogInitInProgress = false;
    if (onComplete) onComplete();
    catalogInitialized.Raise();
}

bool MainManager::HasCameraPermission() {
    return Engine::Current().GetHost().HasPermission(CAMERA_PERMISSION_NAME);
}

Routine MainManager::TrackingInitMonitor() {
    trackingInitMonitorRunning = true;
    while (!HasCameraPermission()) co_await Seconds(PERMISSION_POLL_SECONDS);
    const auto dataSet =
        pageDataSet.empty() ? PackagedDataFolder() / "app" / "placeholder" / "pages_data.xml" : pageDataSet;
    if (PageTracking* tracking = PageTracking::Instance()) tracking->Init(dataSet);
    trackingInitMonitorRunning = false;
}

void MainManager::Update() {
    // The back key: a step back, or the end of the app at the bottom of the back stack.
    if (!Input().KeyDown(Key::Escape)) return;
    Input().ConsumeKey(Key::Escape);
    if (!stateManager->Back()) Engine::Current().Quit();
}

}  // namespace KIVO::App
