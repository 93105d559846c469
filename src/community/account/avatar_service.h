#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/configuration/configuration_manager.h"
#include "core/network/network_manager.h"
#include "core/settings/fixed_settings.h"

namespace KIVO::KIVOID {

using Core::AvatarImageType;

class IAvatarService {
public:
    virtual ~IAvatarService() = default;
    /// One texture per id, in the order of the ids; the first failure rejects the whole batch.
    virtual Promise<std::vector<std::shared_ptr<Texture>>> FetchAvatarBatch(const std::vector<std::string>& userGuids,
                                                                            AvatarImageType avatarType) = 0;
    virtual Promise<std::shared_ptr<Texture>> FetchAvatar(const std::string& userGuid, AvatarImageType avatarType) = 0;
};

/// Users' pictures from the avatar image service, unauthenticated. The address is the configuration endpoint
/// "avatarservice", "api/v3/avatar/", the user id as one escaped path segment, "/" and the picture's kind.
class AvatarService final : public IAvatarService, public Tracked {
public:
    /// Both outlive the service.
    AvatarService(Core::Network::INetworkManager& networkManager,
                  Core::Configuration::ConfigurationManager& configurationManager)
        : _networkManager(networkManager), _configurationManager(configurationManager) {}

    Promise<std::vector<std::shared_ptr<Texture>>> FetchAvatarBatch(const std::vector<std::string>& userGuids,
                                                                    AvatarImageType avatarType) override;
    Promise<std::shared_ptr<Texture>> FetchAvatar(const std::string& userGuid, AvatarImageType avatarType) override;

    /// "Head", "BigHead" or "Large".
    static std::string NameOf(AvatarImageType avatarType);

private:
    Core::Network::INetworkManager& _networkManager;
    Core::Configuration::ConfigurationManager& _configurationManager;
};

}  // namespace KIVO::KIVOID
