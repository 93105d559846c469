#pragma once

#include <memory>

#include "community/account/avatar_service.h"
#include "community/account/user_profile.h"

namespace KIVO::KIVOID {

class IProfileService {
public:
    virtual ~IProfileService() = default;
    /// Raised once a new profile and its picture are in.
    Event<> OnProfileUpdateEvent;
    /// None until the first download and after `Clear`.
    virtual std::shared_ptr<Core::Authentication::IUserProfile> UserProfile() const = 0;
    virtual Promise<std::shared_ptr<Core::Authentication::IUserProfile>> Download() = 0;
    virtual void Clear() = 0;
};

/// The signed-in user's profile from the user-info endpoint, with the avatar picture.
class ProfileService final : public IProfileService, public Tracked {
public:
    /// All outlive the service.
    ProfileService(Core::Network::INetworkManager& networkManager,
                   Core::Configuration::ConfigurationManager& configurationManager,
                   const Core::ProfileSettings& profileSettings, IAvatarService& avatarService)
        : _networkManager(networkManager),
          _configurationManager(configurationManager),
          _profileSettings(profileSettings),
          _avatarService(avatarService) {}

    std::shared_ptr<Core::Authentication::IUserProfile> UserProfile() const override { return _userProfile; }
    Promise<std::shared_ptr<Core::Authentication::IUserProfile>> Download() override;
    void Clear() override;

private:
    Core::Network::INetworkManager& _networkManager;
    Core::Configuration::ConfigurationManager& _configurationManager;
    const Core::ProfileSettings& _profileSettings;
    IAvatarService& _avatarService;
    std::shared_ptr<Core::Authentication::IUserProfile> _userProfile;
    /// Counts `Clear`: a download that was asked before the last one brings no profile back.
    int _generation = 0;
};

}  // namespace KIVO::KIVOID
