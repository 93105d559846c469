#pragma once

#include <functional>
#include <memory>

#include "engine/scene/component.h"

// The services of the layers above are only declared here: those layers make them through `KivoRoot::Steps`.
namespace KIVO::KIVOID {
class IKIVOIDService;
class IProfileService;
class IAvatarService;
}  // namespace KIVO::KIVOID
namespace KIVO::FriendsList {
class IFriendsListService;
}
namespace KIVO::Core::ProductRegistration {
class IProductRegistrationService;
class IProductRegistrationChinaService;
}  // namespace KIVO::Core::ProductRegistration
namespace KIVO::Core {
class ILeaderboardService;
class IGalleryService;
class ITruvoService;
class IUserRewardsService;
class IProximityService;
class IAvatarInventoryService;
class IVeltrixUIService;
class BrickloaderManager;
class ResourcesManager;
class DialogPanel;
class SpriteCache;
namespace Network {
class INetworkManager;
class NetworkServiceUtils;
}  // namespace Network
namespace Configuration {
class ConfigurationManager;
class ApplicationConfigurationGuard;
}  // namespace Configuration
namespace IO {
class ISettingsStorage;
}
namespace Native {
class INativeAPI;
class NativeApiFactory;
}  // namespace Native
namespace Sound {
class ISoundService;
}
namespace Authentication {
class IAuthenticationProvider;
class ISession;
}  // namespace Authentication
namespace LifeCycle {
class ILifeCycleService;
}
namespace Tracking {
class INavigationTracking;
class ITrackingService;
class IOmniWrapper;
class IGameStatsTracking;
}  // namespace Tracking
namespace Utilities {
class AsyncProcessor;
class ScreenService;
}  // namespace Utilities
namespace AppState {
class IAppStateService;
}
namespace GameEvents {
class IGameEventsService;
}
}  // namespace KIVO::Core

namespace KIVO::Core {

/// The in-house library's root and service locator. It sits on one object with the `ResourcesManager`, the
/// `LocalizationManager` and the brick loader manager; on waking it makes every service in a fixed order into the
/// fields below, which all other code reads through `Instance`. It owns them for the run. Its start begins the
/// download of the application configuration.
class KivoRoot final : public Component {
public:
    static constexpr int EXECUTION_ORDER = -1000;

    /// What the layers above add, each at its place in the order. A step that is not set is skipped, and the
    /// fields that it would fill stay null.
    struct Steps {
        std::function<void(KivoRoot&)> brickloaderManager;  ///< takes the component of the root's object
        std::function<void(KivoRoot&)> uiService;           ///< after the sound service
        std::function<void(KivoRoot&)> session;
        std::function<void(KivoRoot&)> authenticationProvider;  ///< and hands it to the HTTP service
        std::function<void(KivoRoot&)> avatarAndProfile;
        std::function<void(KivoRoot&)> editorAccountService;  ///< on a development host
        std::function<void(KivoRoot&)> deviceAccountService;
        std::function<void(KivoRoot&)> friendsLeaderboardsGallery;
        std::function<void(KivoRoot&)> codeSharingRegistrationRewards;
        std::function<void(KivoRoot&)> proximityAndAvatarInventory;
    };
    /// Set before the root wakes.
    static Steps& InstallSteps();

    /// The one live root, or null.
    static Ref<KivoRoot>& Instance();

    int ExecutionOrder() const override { return EXECUTION_ORDER; }

    /// Made on first use: one copy of the packaged dialog panel, kept across scenes.
    DialogPanel& GetDialogPanel();
    SpriteCache& GetSpriteCache();

    KivoRoot();
    ~KivoRoot() override;

    // The services, in the order of their declaration in the library.
    std::unique_ptr<Network::INetworkManager> networkManager;
    std::unique_ptr<Configuration::ConfigurationManager> configurationManager;
    std::unique_ptr<IO::ISettingsStorage> settingsStorage;
    std::unique_ptr<Native::INativeAPI> nativeAPI;
    std::unique_ptr<Sound::ISoundService> soundService;
    std::shared_ptr<IVeltrixUIService> veltrixUIService;
    std::unique_ptr<Tracking::INavigationTracking> navigationTracking;  ///< null while tracking is off
    std::unique_ptr<Tracking::ITrackingService> trackingService;        ///< null while tracking is off
    std::unique_ptr<Tracking::IOmniWrapper> omniWrapper;                ///< null while tracking is off
    std::shared_ptr<Authentication::IAuthenticationProvider> authenticationProvider;
    std::shared_ptr<Authentication::ISession> session;
    LifeCycle::ILifeCycleService* lifeCycleService = nullptr;  ///< on its own object; null while tracking is off
    std::shared_ptr<KIVOID::IKIVOIDService> kivoidService;
    std::shared_ptr<KIVOID::IProfileService> profileService;
    std::shared_ptr<KIVOID::IAvatarService> avatarService;
    Ref<Utilities::AsyncProcessor> asyncProcessor;
    std::shared_ptr<FriendsList::IFriendsListService> friendsListService;
    std::shared_ptr<ILeaderboardService> leaderboardService;
    std::unique_ptr<Utilities::ScreenService> screenService;
    std::shared_ptr<IGalleryService> galleryService;
    std::unique_ptr<Configuration::ApplicationConfigurationGuard> applicationConfigurationGuard;
    std::unique_ptr<Tracking::IGameStatsTracking> gameStatsTracking;  ///< null while tracking is off
    std::unique_ptr<AppState::IAppStateService> appStateService;
    std::shared_ptr<ITruvoService> truvoService;
    std::shared_ptr<IUserRewardsService> rewardsService;
    std::shared_ptr<ProductRegistration::IProductRegistrationService> productRegistrationService;
    std::shared_ptr<ProductRegistration::IProductRegistrationChinaService> productRegistrationChinaService;
    std::unique_ptr<GameEvents::IGameEventsService> gameEventService;
    std::shared_ptr<IProximityService> proximityService;
    std::shared_ptr<IAvatarInventoryService> avatarInventoryService;
    Ref<ResourcesManager> resourcesManager;
    Ref<BrickloaderManager> brickloaderManager;
    std::unique_ptr<Network::NetworkServiceUtils> networkServiceUtils;
    std::unique_ptr<Native::NativeApiFactory> nativeApiFactory;

    /// False until the last step of `Init`.
    bool initialized = false;

protected:
    void Awake() override;
    void Start() override;

private:
    void Init();
    /// Makes `kivoidService`: the editor variant on a development host, else the device variant.
    void GetKIVOIdService();

    std::unique_ptr<SpriteCache> _spriteCache;
    Ref<DialogPanel> _dialogPanel;
};

}  // namespace KIVO::Core

using KIVO::Core::KivoRoot;
