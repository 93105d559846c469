/*
 * Drives the friends, proximity and rewards clients against the demo services, which keep state
 * between calls: accepting a request empties the pending list, and a token is used up by its first
 * verification. The order of calls within a test therefore matters. Each test creates its own
 * client after the fixture has added the services to the loopback server.
 */
#include <gtest/gtest.h>

#include "community/friends/friends_list_service.h"
#include "community/proximity/proximity_service.h"
#include "community/rewards/user_rewards_service.h"
#include "community_test.h"
#include "services/community_services.h"

namespace KIVO::Testing {
namespace {

using namespace Core;

/// The clients against the demo services that the windows show when the app runs on the local services.
class DemoServicesTest : public CommunityTest {
protected:
    void SetUp() override {
        CommunityTest::SetUp();
        Services::AddFriendsService(server);
        Services::AddUserSearchService(server);
        Services::AddProximityService(server);
        Services::AddRewardsService(server);
    }

    // Steps until the promise settles and returns its value; a promise without a value is still
    // asked for it, since that is what brings a failure to light.
    template <class T>
    auto Await(const Promise<T>& promise) {
        EXPECT_TRUE(StepUntil([&] { return promise.IsDone(); }));
        if constexpr (std::is_void_v<T>) {
            promise.Value();  // throws the failure, which fails the test
        } else {
            return promise.Value();
        }
    }
};

TEST_F(DemoServicesTest, FriendsRequestsAndSearch) {
    FriendsList::FriendsListService friends(*root->networkManager, [] { return true; }, *root->configurationManager);
    const auto names = [](const FriendsList::FriendsListModel& page) {
        std::string text;
        for (const auto& item : page.Items) text += item.DisplayName + ";";
        return text;
    };
    EXPECT_EQ(names(Await(friends.GetFriends()).value()), "Robin Tinker;Sasha Builder;");
    const auto pending = Await(friends.GetPendingFriends());
    ASSERT_EQ(pending.Items.size(), 1u);
    Await(friends.AcceptFriendship(pending.Items[0].UserId));
    EXPECT_TRUE(Await(friends.GetPendingFriends()).Items.empty());
    // `pending` is a copy taken before the acceptance, so it still holds the id although the
    // service's list is empty by now.
    Await(friends.RemoveFriend(pending.Items[0].UserId));
    const auto hits = Await(friends.GetUserResults("rob"));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].DisplayName, "Robin Tinker");
    EXPECT_FALSE(hits[0].PublicUserId.empty());
}

TEST_F(DemoServicesTest, ATokenConnectsOnceAndThenIsGone) {
    ProximityService proximity(server.Url("/proximity"), account, *root->configurationManager, *root->networkManager);
    const TokenModel token = Await(proximity.GetToken());
    EXPECT_TRUE(token.token.starts_with("demo-token-"));
    EXPECT_GT(token.expireDate, 0);
    // Asking for the status doesn't use the token up: the verification after it still succeeds.
    Await(proximity.GetStatus(token.token));
    Await(proximity.VerifyToken(token.token));
    // Kept as a promise so that the exception can be caught below and given to IsTokenExpired,
    // which has to recognise the service's refusal.
    const auto again = proximity.VerifyToken(token.token);
    ASSERT_TRUE(StepUntil([&] { return again.IsDone(); }));
    try {
        again.Value();
        ADD_FAILURE() << "a used token was accepted";
    } catch (const Network::CoreNetworkException& failure) {
        EXPECT_TRUE(proximity.IsTokenExpired(failure));
    }
    const auto connections = Await(proximity.GetConnections(std::nullopt));
    ASSERT_EQ(connections.Friends.size(), 2u);
    // Passes if nothing is thrown.
    Await(proximity.DeleteConnection(connections.Friends[0].ProximityConnectionId));
}

TEST_F(DemoServicesTest, RewardsInTheBadgesShape) {
    // A static member, set before the first request. The trailing slash matters, because relative
    // paths such as the icon's are appended directly.
    UserRewardsService::_basePath = server.Url("/rewards/");
    UserRewardsService rewards(*root->networkManager, account, [] { return true; });
    const auto reply = Await(rewards.GetRewards("en-US", "")).value();
    ASSERT_TRUE(reply.data);
    ASSERT_EQ(reply.data->size(), 9u);
    EXPECT_TRUE(reply.data->at(0).rewarded);
    EXPECT_EQ(reply.data->at(0).rewardData.title, "First scan");
    const auto templates = Await(rewards.GetRewardTemplates("en-US")).value();
    ASSERT_TRUE(templates.data);
    EXPECT_EQ(templates.data->at(0).criteria.count, 5);
    const std::string icon = server.Url("/rewards/") + reply.data->at(0).rewardData.iconUrl;
    const auto fetched = root->networkManager->HTTPService().Get(icon, nullptr, nullptr, false, 0, false);
    ASSERT_TRUE(StepUntil([&] { return fetched.IsDone(); }));
    // Compares the start of the body with the PNG signature, so an error page in place of the
    // picture fails.
    EXPECT_TRUE(fetched.Value().Text().starts_with("\x89PNG")) << "a picture that the sprite cache can read";
}

}  // namespace
}  // namespace KIVO::Testing
