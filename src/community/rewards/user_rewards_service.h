#pragma once

#include <optional>
#include <string>

#include "base/promise.h"
#include "community/common/community_client.h"
#include "community/rewards/reward_models.h"

namespace KIVO::KIVOID {
class IKIVOIDService;
}

namespace KIVO::Core {

/// The badges that the signed-in user holds or can earn, in a locale's texts.
class IUserRewardsService {
public:
    virtual ~IUserRewardsService() = default;
    /// Null after a failure; rejected at once when nobody is signed in. An empty `timeStamp` sends no query.
    virtual Promise<std::optional<RewardsResponse>> GetRewards(const std::string& locale,
                                                               const std::string& timeStamp) = 0;
    virtual Promise<std::optional<RewardsTemplateResponse>> GetRewardTemplates(const std::string& locale) = 0;
};

/// The client of the user-rewards service.
class UserRewardsService final : public IUserRewardsService {
public:
    static constexpr const char* _rewardPath = "/$/api/v1/rewards";
    static constexpr const char* _rewardTemplatesPath = "/$/api/v1/reward-templates";
    static constexpr const char* NOT_SIGNED_IN = "User is not authenticated";

    /// The rewards service's base address, ending in "/", for the whole process; the badges window reads it for its
    /// icons. Set once at start-up.
    static std::string _basePath;

    /// All outlive the service.
    UserRewardsService(Network::INetworkManager& networkManager, Authentication::ISession& session,
                       const KIVOID::IKIVOIDService& kivoIdService);
    UserRewardsService(Network::INetworkManager& networkManager, Authentication::ISession& session,
                       Community::SignedIn signedIn);

    Promise<std::optional<RewardsResponse>> GetRewards(const std::string& locale,
                                                       const std::string& timeStamp) override;
    Promise<std::optional<RewardsTemplateResponse>> GetRewardTemplates(const std::string& locale) override;

    /// The base address, the escaped locale and the rest of `pathTemplate`, with one "/" between base and locale.
    static std::string Address(const char* pathTemplate, const std::string& locale);

private:
    template <class Reply>
    Promise<std::optional<Reply>> Fetch(const char* pathTemplate, const std::string& locale, Network::Params params,
                                        bool logFailure);

    Network::INetworkManager& _networkManager;
    Authentication::ISession& _session;
    /// Whether the account service has a signed-in user.
    Community::SignedIn _kivoIdService;
};

}  // namespace KIVO::Core
