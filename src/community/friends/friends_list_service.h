#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/promise.h"
#include "community/common/community_client.h"
#include "community/friends/friends_models.h"

namespace KIVO::KIVOID {
class IKIVOIDService;
}
namespace KIVO::Core::Network {
class INetworkManager;
}

namespace KIVO::FriendsList {

/// The signed-in user's friends and friend requests, and the user search. Promises settle on the main thread.
class IFriendsListService {
public:
    virtual ~IFriendsListService() = default;
    virtual Promise<std::vector<UserResultModel>> GetUserResults(const std::string& keywords) = 0;
    /// Null after a failure of the request or its reply.
    virtual Promise<std::optional<FriendsListModel>> GetFriends() = 0;
    virtual Promise<FriendsListModel> GetPendingFriends() = 0;
    virtual Promise<> RequestFriendship(const std::string& userId) = 0;
    virtual Promise<> AcceptFriendship(const std::string& userId) = 0;
    virtual Promise<> RejectFriendship(const std::string& userId) = 0;
    virtual Promise<> RemoveFriend(const std::string& userId) = 0;
};

/// The client of the friends service and of the search service's user index. It keeps nothing between calls and
/// reads the friends configuration at each one, so a newer configuration takes effect for the next call.
class FriendsListService final : public IFriendsListService {
public:
    static constexpr const char* ApiResource = "api/v1/friends/";
    static constexpr const char* ApiResourceUserResults = "api/v3/kivoid_account/";
    static constexpr const char* NOT_SIGNED_IN = "User is not loggedin!";

    /// All outlive the service.
    FriendsListService(Core::Network::INetworkManager& networkManager, const KIVOID::IKIVOIDService& kivoidService,
                       Core::Configuration::ConfigurationManager& configurationManager);
    FriendsListService(Core::Network::INetworkManager& networkManager, Community::SignedIn signedIn,
                       Core::Configuration::ConfigurationManager& configurationManager);

    Promise<std::vector<UserResultModel>> GetUserResults(const std::string& keywords) override;
    Promise<std::optional<FriendsListModel>> GetFriends() override;
    Promise<FriendsListModel> GetPendingFriends() override;
    Promise<> RequestFriendship(const std::string& userId) override;
    Promise<> AcceptFriendship(const std::string& userId) override;
    Promise<> RejectFriendship(const std::string& userId) override;
    Promise<> RemoveFriend(const std::string& userId) override;

    /// The search document: a bool query whose three clauses each carry `keywords`.
    static std::string CreateSearchQuery(const std::string& keywords);

private:
    /// The friends service's address, "api/v1/friends/" and `path`. Throws `ConfigurationParsingException`.
    std::string FriendsAddress(const std::string& path) const;
    Promise<FriendsListModel> GetPage(const std::string& which);
    Promise<> Change(Core::Network::HTTPMethod method, const std::string& userId, const std::string& action);

    Core::Network::INetworkManager& _networkManager;
    Community::SignedIn _signedIn;
    Core::Configuration::ConfigurationManager& _configurationManager;
};

}  // namespace KIVO::FriendsList
