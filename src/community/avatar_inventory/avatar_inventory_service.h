#pragma once

#include <string>

#include "base/promise.h"
#include "community/common/community_client.h"

namespace KIVO::Core {

/// The signed-in user's avatar items and active outfit, as the XML texts that the service sends.
class IAvatarInventoryService {
public:
    virtual ~IAvatarInventoryService() = default;
    /// "" on failure.
    virtual Promise<std::string> GetItemsList() = 0;
    virtual Promise<std::string> GetActiveOutfit() = 0;
};

}  // namespace KIVO::Core

namespace KIVO::Core::AvatarInventory {

/// The client of the avatar inventory service: both answers are passed on as they are, or "" after a failure.
class AvatarInventoryService final : public IAvatarInventoryService {
public:
    static constexpr const char* _itemsApi = "/api/v3/items";
    static constexpr const char* _outfitApi = "/api/v3/outfits/active";
    static constexpr const char* ANDROID_BUNDLE = "android";
    static constexpr const char* IOS_BUNDLE = "ios";

    /// Both outlive the service; `endpoint` has no closing "/".
    AvatarInventoryService(Network::INetworkManager& networkManager, Authentication::ISession& session,
                           std::string endpoint);

    Promise<std::string> GetItemsList() override;
    Promise<std::string> GetActiveOutfit() override;

    /// "ios" on an iPhone, else "android".
    static std::string GetBundleName();
    Network::Headers GenerateHeaders() const;

private:
    Promise<std::string> Fetch(const std::string& address);

    Network::INetworkManager& _networkManager;
    Authentication::ISession& _session;
    std::string _avatarInventoryEndpoint;
};

}  // namespace KIVO::Core::AvatarInventory
