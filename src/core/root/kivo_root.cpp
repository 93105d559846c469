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
#include "core/utilities/screen_service.h"
#include "core/utilities/sprite_cache.h"
#include "engine/engine_local.h"
#include "engine/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/templates.h"

namespace KIVO::Core {
namespace {

void Run(const std::function<void(KivoRoot&)>& step, KivoRoot& root) {
    if (step) step(root);
}

}  // namespace

KivoRoot::KivoRoot() = default;
KivoRoot::~KivoRoot() = default;

KivoRoot::Steps& KivoRoot::InstallSteps() {
    return EngineLocal<Steps>();
}

Ref<KivoRoot>& KivoRoot::Instance() {
    return EngineLocal<Ref<KivoRoot>>();
}

void KivoRoot::Awake() {
    if (Instance()) {
        Destroy(Object());
        return;
    }
    Object().KeepAcrossScenes();
    Instance() = this;
    Init();
}

void KivoRoot::Start() {
    if (Instance() == this) configurationManager->UpdateConfigurations();
}

void KivoRoot::Init() {
    const Steps steps = InstallSteps();
    RegisterCoreTemplates();

    resourcesManager = &Object().RequireComponent<ResourcesManager>();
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
    Run(steps.accountService, *this);
    Run(steps.friendsLeaderboardsGallery, *this);
    applicationConfigurationGuard = std::make_unique<Configuration::ApplicationConfigurationGuard>(
        *configurationManager, settings.uiPrefabs.alertPopup, &GetTransform());
    appStateService = std::make_unique<AppState::AppStateService>(*networkManager, session.get(), *configurationManager,
                                                                  core._appStateEndpoint);
    gameEventService =
        std::make_unique<GameEvents::GameEventsService>(*networkManager, session.get(), core._gameEventsEndpoint);
    Run(steps.codeSharingRegistrationRewards, *this);
    networkServiceUtils =
        std::make_unique<Network::NetworkServiceUtils>(*networkManager, kivoidService, *configurationManager);
    Run(steps.proximityAndAvatarInventory, *this);

    Object().RequireComponent<LocalizationManager>().Init(*resourcesManager, *nativeAPI, *settingsStorage);
    initialized = true;
}

DialogPanel& KivoRoot::GetDialogPanel() {
    if (!_dialogPanel) {
        const auto made = Resources().Load<Template>(resourcesManager->KivoSettings().uiPrefabs.dialogPanel);
        if (!made) throw NullReferenceException();
        SceneObject& copy = made->Instantiate(nullptr, false);
        copy.KeepAcrossScenes();
        _dialogPanel = &copy.RequireComponent<DialogPanel>();
    }
    return *_dialogPanel;
}

SpriteCache& KivoRoot::GetSpriteCache() {
    if (!_spriteCache) _spriteCache = std::make_unique<SpriteCache>(*networkManager);
    return *_spriteCache;
}

}  // namespace KIVO::Core
