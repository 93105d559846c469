#include "community/rewards/user_rewards_service.h"

#include "base/json_record.h"
#include "base/log.h"
#include "community/common/account_bridge.h"
#include "core/network/network_manager.h"

namespace KIVO::Core {

using namespace Network;

std::string UserRewardsService::_basePath;

UserRewardsService::UserRewardsService(INetworkManager& networkManager, Authentication::ISession& session,
                                       const KIVOID::IKIVOIDService& kivoIdService)
    : UserRewardsService(networkManager, session, Community::SignedInOf(kivoIdService)) {}

UserRewardsService::UserRewardsService(INetworkManager& networkManager, Authentication::ISession& session,
                                       Community::SignedIn signedIn)
    : _networkManager(networkManager), _session(session), _kivoIdService(std::move(signedIn)) {}

std::string UserRewardsService::Address(const char* pathTemplate, const std::string& locale) {
    std::string path = pathTemplate;
    const std::string segment = Community::PathSegment(locale);
    for (size_t at = path.find('$'); at != std::string::npos; at = path.find('$', at + segment.size())) {
        path.replace(at, 1, segment);
    }
    std::string base = _basePath;
    if (base.ends_with('/') && path.starts_with('/')) base.pop_back();
    return base + path;
}

template <class Reply>
Promise<std::optional<Reply>> UserRewardsService::Fetch(const char* pathTemplate, const std::string& locale,
                                                        Params params, bool logFailure) {
    using Result = std::optional<Reply>;
    if (!_kivoIdService()) return Promise<Result>::Rejected(std::runtime_error(NOT_SIGNED_IN));
    auto request = Community::Start<Result>([&] {
        const auto headers =
            Community::MakeHeaders({{"Authorization", Community::BearerOf(_session)}, {"accept", "application/json"}});
        return _networkManager.HTTPService()
            .Get(Address(pathTemplate, locale), params, headers, true, Community::PLAY_ACCOUNT, true)
            .Then(Owner::Forever(),
                  [](const HTTPResponse& response) { return Result(Community::ReadReply<Reply>(response)); });
    });
    return Community::Otherwise<Result>(request, std::nullopt, [logFailure](const std::exception& error) {
        if (logFailure) Log::Error(std::string("Exception : ") + error.what());
    });
}

Promise<std::optional<RewardsResponse>> UserRewardsService::GetRewards(const std::string& locale,
                                                                       const std::string& timeStamp) {
    Params params;
    if (!timeStamp.empty()) {
        params = std::make_shared<StringMap>();
        params->Set("timestamp", timeStamp);
    }
    return Fetch<RewardsResponse>(_rewardPath, locale, params, true);
}

Promise<std::optional<RewardsTemplateResponse>> UserRewardsService::GetRewardTemplates(const std::string& locale) {
    return Fetch<RewardsTemplateResponse>(_rewardTemplatesPath, locale, nullptr, false);
}

}  // namespace KIVO::Core
