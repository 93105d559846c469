/*
 * Brings up the library's services in one fixed pass when the root object wakes. `Awake` claims
 * the single instance slot and calls `Init`, which builds this layer's services itself and runs
 * the installed steps at set points for those of the layers above. Later services take references
 * and raw pointers from fields filled earlier, so the order of the calls matters. `Start` then
 * asks for the configuration update, while the dialog panel and the sprite cache wait for their
 * first use.
 */
#include "core/root/kivo_root.h"

#include "base/log.h"
#include "core/app_state/app_state_service.h"
#include "core/configuration/application_configuration_guard.h"
#include "core/configuration/configuration_manager.h"
#include "core/game_events/game_events_service.h"
#include "core/io/device_prefs_adapter.h"
#include "core/lifecycle/life_cycle_manager.h"
#include "core/localization/localization_manager.h"
#include "core/native/native_api.h"
#include "core/network/network_manager.h"
#include "core/network/network_service_utils.h"
#include "core/settings/resources_manager.h"
#include "core/sound/sound_service.h"
#include "core/tracking/navigation_tracking.h"
#include "core/tracking/omni_wrapper.h"
#include "core/tracking/tracking_service.h"
#include "core/ui/core_templates.h"
#include "core/ui/dialog_panel.h"
#include "core/utilities/async_processor.h"
#include "core/utilities/component_exceptions.h"
#include "core/utilities/screen_service.h"
#include "core/utilities/sprite_cache.h"
#include "engine/engine_local.h"
#include "engine/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/templates.h"

namespace KIVO::Core {
namespace {

// An unset step is skipped here, because calling an empty `std::function` would throw.
void Run(const std::function<void(KivoRoot&)>& step, KivoRoot& root) {
    if (step) step(root);
}

}  // namespace

// Defaulted here, where the service types are complete: the header only declares them, and a
// `unique_ptr` cannot delete an incomplete type.
KivoRoot::KivoRoot() = default;
KivoRoot::~KivoRoot() = default;

KivoRoot::Steps& KivoRoot::InstallSteps() {
    return EngineLocal<Steps>();
}

Ref<KivoRoot>& KivoRoot::Instance() {
    return EngineLocal<Ref<KivoRoot>>();
}

// A second root destroys its whole object and returns before `Init`, so it builds no services of
// its own.
void KivoRoot::Awake() {
    if (Instance()) {
        Destroy(Object());
        return;
    }
    Object().KeepAcrossScenes();
    // Set before `Init`, so a step that goes through `Instance` finds this root, with only the
    // fields filled so far.
    Instance() = this;
    Init();
}

void KivoRoot::Start() {
    // A rejected duplicate never ran `Init`; its `configurationManager` is null and must not be
    // dereferenced.
    if (Instance() == this) configurationManager->UpdateConfigurations();
}

void KivoRoot::Init() {
    // A copy: a step that edits `InstallSteps` during the pass changes nothing here, except for
    // the account steps, which `GetKIVOIdService` reads afresh.
    const Steps steps = InstallSteps();
    RegisterCoreTemplates();

    resourcesManager = Object().GetComponent<ResourcesManager>();
    if (!resourcesManager) throw NoComponentException("The root's object carries no ResourcesManager");
    Run(steps.brickloaderManager, *this);
    KIVOFixedSettingsInstaller& settings = resourcesManager->KivoSettings();
    const CoreConfiguration& core = resourcesManager->GetCoreConfiguration();

    networkManager = std::make_unique<Network::NetworkManager>(core.OfflineMode(), core.ConnectivityProbeUrl());
    settingsStorage = std::make_unique<IO::DevicePrefsAdapter>();
    nativeApiFactory = std::make_unique<Native::NativeApiFactory>();
    nativeAPI = nativeApiFactory->GetNativeApi();
    configurationManager =
        std::make_unique<Configuration::ConfigurationManager>(*networkManager, *resourcesManager, *settingsStorage);
    soundService = std::make_unique<Sound::SoundService>(*settingsStorage);
    Run(steps.uiService, *this);
    Run(steps.session, *this);
    Run(steps.authenticationProvider, *this);

    // The flag is read once, before `Start` asks for an update, so a later change of it neither
    // creates nor removes these services. When it is off, five fields stay null.
    if (configurationManager->applicationConfiguration->Tracking()) {
        omniWrapper = std::make_unique<Tracking::OmniWrapper>();
        auto& lifeCycle =
            SceneObject::Create(LifeCycle::LifeCycleManager::OBJECT_NAME).AddComponent<LifeCycle::LifeCycleManager>();
        lifeCycleService = &lifeCycle;
        trackingService = std::make_unique<Tracking::TrackingService>(
            *omniWrapper, *configurationManager, authenticationProvider.get(), lifeCycleService, settings._veltrixInfo,
            resourcesManager->GetUiConfiguration().useTrackingService);
        navigationTracking = std::make_unique<Tracking::NavigationTracking>(*trackingService);
        gameStatsTracking = std::make_unique<Tracking::GameStatsTracking>(*trackingService, *configurationManager);
    }

    Run(steps.avatarAndProfile, *this);
    screenService = std::make_unique<Utilities::ScreenService>();
    asyncProcessor =
        &SceneObject::Create(Utilities::AsyncProcessor::OBJECT_NAME).AddComponent<Utilities::AsyncProcessor>();
    asyncProcessor->Init(screenService.get());
    GetKIVOIdService();
    Run(steps.friendsLeaderboardsGallery, *this);
    applicationConfigurationGuard = std::make_unique<Configuration::ApplicationConfigurationGuard>(
        *configurationManager, settings.uiPrefabs.alertPopup, &GetTransform());
    // `session.get()` passes no ownership and is null when the session step is unset.
    appStateService = std::make_unique<AppState::AppStateService>(*networkManager, session.get(), *configurationManager,
                                                                  core._appStateEndpoint);
    gameEventService =
        std::make_unique<GameEvents::GameEventsService>(*networkManager, session.get(), core._gameEventsEndpoint);
    Run(steps.codeSharingRegistrationRewards, *this);
    networkServiceUtils =
        std::make_unique<Network::NetworkServiceUtils>(*networkManager, kivoidService, *configurationManager);
    Run(steps.proximityAndAvatarInventory, *this);

    auto* localization = Object().GetComponent<LocalizationManager>();
    if (!localization) throw NoComponentException("The root's object carries no LocalizationManager");
    localization->Init(*resourcesManager, *nativeAPI, *settingsStorage);
    // Reached only when nothing above threw: a missing `LocalizationManager`, for one, leaves this
    // false although the services exist.
    initialized = true;
}

void KivoRoot::GetKIVOIdService() {
    // On a developer's machine the login listens on loopback; a device hands it to the system browser.
    Run(CurrentHost().IsDevelopmentHost() ? InstallSteps().editorAccountService : InstallSteps().deviceAccountService,
        *this);
}

// Needs `resourcesManager`, so `Init` must have got that far. A missing template throws before
// `_dialogPanel` is set, so the next call tries again.
DialogPanel& KivoRoot::GetDialogPanel() {
    if (!_dialogPanel) {
        const std::string& path = resourcesManager->KivoSettings().uiPrefabs.dialogPanel;
        const auto made = Resources().Load<Template>(path);
        if (!made) throw PrefabNotFoundException("There is no template at " + path);
        SceneObject& copy = made->Instantiate(nullptr, false);
        copy.KeepAcrossScenes();
        _dialogPanel = &copy.RequireComponent<DialogPanel>();
    }
    return *_dialogPanel;
}

// Dereferences `networkManager`, so the first call must come after `Init` has made it.
SpriteCache& KivoRoot::GetSpriteCache() {
    if (!_spriteCache) _spriteCache = std::make_unique<SpriteCache>(*networkManager);
    return *_spriteCache;
}

}  // namespace KIVO::Core
