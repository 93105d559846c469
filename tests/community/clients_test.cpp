/*
 * Holds the friends, proximity, rewards and leaderboard clients to the exact requests they send
 * and to how each reply or failure reaches the caller. Describe turns a typed result into text
 * such as "ok page:2" or "failed 404", so that RunTable can compare calls of different types and
 * Settle can return a single outcome. The clients work on the root's network and configuration
 * managers and on the test's account, so a test changes these before it makes the call. Replies
 * are scripted on the local server first, and the recorded requests are examined afterwards.
 */
#include <cstdio>

#include <gtest/gtest.h>

#include "base/crypto.h"
#include "base/json.h"
#include "community/friends/friends_list_service.h"
#include "community/leaderboard/leaderboard_service.h"
#include "community/proximity/proximity_service.h"
#include "community/rewards/user_rewards_service.h"
#include "community_test.h"
#include "core/configuration/application_configuration.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"

namespace KIVO::Testing {
namespace {

using namespace Core;
using FriendsList::FriendsListModel;
using FriendsList::FriendsListService;
using Headers = std::vector<std::pair<std::string, std::string>>;

const Headers JSON_HEADERS = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
// The second user has no display name and must still count, so a good page reads as two items.
const std::string PAGE = R"({"items":[{"userId":"u1","displayName":"Robin"},{"userId":"u2"}],"pageSize":100})";
// The id of the signed-in user, used in the leaderboard's addresses, replies and bodies.
constexpr const char* ME = "5b0c7a52-2f5e-4d8e-9d57-0c4ed1c1a00f";

class ClientsTest : public CommunityTest {
protected:
    // Creates the client on first use and keeps it for the rest of the test. Signing in is passed
    // as a function, so the client sees the account's state at the moment it asks, not the one at
    // creation.
    FriendsListService& Friends() {
        if (!friends) {
            friends = std::make_unique<FriendsListService>(
                *root->networkManager, [this] { return account.signedIn; }, *root->configurationManager);
        }
        return *friends;
    }
    LeaderboardService& Leaderboard() {
        if (!leaderboard) {
            // User, culture and clock are fixed so that addresses, bodies and the signed hash come
            // out the same on each run.
            LeaderboardService::Sources sources{[this] { return account.signedIn; }, [] { return std::string(ME); },
                                                [] { return std::string("en-US"); },
                                                [] { return int64_t{1767225630}; }};
            // Calls Friends(), so the friends client exists before the leaderboard that uses it.
            // The last argument is the key that leads the text hashed for a submission.
            leaderboard = std::make_unique<LeaderboardService>(*root->configurationManager, Friends(), sources,
                                                               *root->networkManager, "K1v0-Sc0re!x");
        }
        return *leaderboard;
    }

    // Keeps an empty page, "page:0", apart from no page at all, "null".
    static std::string PageText(const std::optional<FriendsListModel>& page) {
        return page ? "page:" + std::to_string(page->Items.size()) : "null";
    }

    // Declared before the leaderboard, which works with it: members are destroyed in reverse
    // order, so the friends client goes last.
    std::unique_ptr<FriendsListService> friends;
    std::unique_ptr<LeaderboardService> leaderboard;
};

TEST_F(ClientsTest, FriendsRequests) {
    auto bearer = JSON_HEADERS;
    bearer.emplace_back("Authorization", "Bearer tok-1");
    const std::string notSignedIn = "error User is not loggedin!";
    // A row holds a name, the call, the method, the target, the headers, the body, a good reply
    // and then the outcomes: for that reply, for 404, for 500, for an unreadable reply and for a
    // user who is not signed in. GetFriends turns the three failures into null, while pending
    // passes them on. Signed out, the first three calls end in the client's own error and accept,
    // reject and remove in a 401.
    RunTable({
        {"friends", [&] { return Describe<std::optional<FriendsListModel>>(Friends().GetFriends(), PageText); }, "GET",
         "/friends/api/v1/friends/accepted?PageSize=100", bearer, "", PAGE, "ok page:2", "ok null", "ok null",
         "ok null", notSignedIn},
        {"pending",
         [&] {
             return Describe<FriendsListModel>(Friends().GetPendingFriends(),
                                               [](const FriendsListModel& page) { return PageText(page); });
         },
         "GET", "/friends/api/v1/friends/pending?PageSize=100", bearer, "", PAGE, "ok page:2", "failed 404",
         "failed 500", "unreadable", notSignedIn},
        {"request", [&] { return Describe(Friends().RequestFriendship("u 3")); }, "POST",
         "/friends/api/v1/friends/u%203", bearer, "-", "{}", "ok ", "failed 404", "failed 500", "ok ", notSignedIn},
        {"accept", [&] { return Describe(Friends().AcceptFriendship("u3")); }, "PUT",
         "/friends/api/v1/friends/u3/accept", bearer, "-", "{}", "ok ", "failed 404", "failed 500", "ok ",
         "failed 401"},
        {"reject", [&] { return Describe(Friends().RejectFriendship("u3")); }, "PUT",
         "/friends/api/v1/friends/u3/reject", bearer, "-", "{}", "ok ", "failed 404", "failed 500", "ok ",
         "failed 401"},
        {"remove", [&] { return Describe(Friends().RemoveFriend("u3")); }, "DELETE", "/friends/api/v1/friends/u3",
         bearer, "", "{}", "ok ", "failed 404", "failed 500", "ok ", "failed 401"},
        {"search",
         [&] {
             // The search goes to another address with an API key in place of the bearer token, so
             // it has no sign-in error; signed out it ends like a 404.
             return Describe<std::vector<FriendsList::UserResultModel>>(
                 Friends().GetUserResults("rob"), [](const std::vector<FriendsList::UserResultModel>& hits) {
                     std::string names;
                     for (const auto& hit : hits) names += hit.PublicUserId + ":" + hit.DisplayName + ";";
                     return names;
                 });
         },
         "POST",
         "/search/api/v3/kivoid_account/_search",
         {{"Content-Type", "application/json"},
          {"Accept", "application/json"},
          {"x-api-key", "local-search-key"},
          {"CACHE-CONTROL", "no-cache"}},
         FriendsListService::CreateSearchQuery("rob"),
         R"({"hits":{"hits":[{"_source":{"publicUserId":"p1","displayName":"Robin"}}]}})",
         "ok p1:Robin;",
         "failed 404",
         "failed 500",
         "unreadable",
         "failed 404",
         true},
    });
}

TEST_F(ClientsTest, SearchQueryCarriesTheWordsThriceAndTextNumbers) {
    // The word stands in a fuzzy, a plain and an exact clause, and its quote must be escaped in
    // all three. The text is compared as a whole, so the order of the members and the quotes
    // around "1" and "1.0" matter too.
    EXPECT_EQ(FriendsListService::CreateSearchQuery("a\"b"),
              R"({"query":{"bool":{"should":[{"multi_match":{"fields":["displayName"],"query":"a\"b","fuzziness":)"
              R"("AUTO"}},{"match":{"displayName":"a\"b"}},{"term":{"displayName":"a\"b"}}],)"
              R"("minimum_should_match":"1","boost":"1.0"}}})");
}

TEST_F(ClientsTest, ProximityRequests) {
    ProximityService proximity(server.Url("/proximity"), account, *root->configurationManager, *root->networkManager);
    const Headers headers = {
        {"Content-Type", "application/json"}, {"Accept", "application/json"}, {"Authorization", "Bearer tok-1"}};
    // Writes each friend as name/id; and puts the next batch at the end, so the list below reads
    // "Alex/c-1;n2".
    const auto connections = [](const ProximityConnectionListModel& page) {
        std::string text;
        for (const auto& item : page.Friends) text += item.DisplayName + "/" + item.ProximityConnectionId + ";";
        return text + page.NextBatch;
    };
    const std::string list = R"({"friends":[{"displayName":"Alex","proximityConnectionId":"c-1"}],"nextBatch":"n2"})";
    // Token, verify and list requests carry the experience in the query; status and delete do not.
    // Values are escaped where they stand: t/1 becomes t%2F1 and remains one segment, and the
    // batch "n 2&x" becomes n%202%26x and can't start a parameter of its own. The first page
    // leaves nextBatch out altogether.
    RunTable({
        {"token",
         [&] {
             return Describe<TokenModel>(proximity.GetToken(),
                                         [](const TokenModel& token) { return token.ToString(); });
         },
         "GET", "/proximity/api/v1/token?experience=kivocatalog", headers, "", R"({"token":"t1","expires":12.5})",
         "ok token = t1 expireDate = 12.5", "failed 404", "failed 500", "unreadable", "failed 401"},
        {"verify", [&] { return Describe(proximity.VerifyToken("t/1")); }, "POST",
         "/proximity/api/v1/token/verify/t%2F1?experience=kivocatalog", headers, R"({"experience":"kivocatalog"})",
         "{}", "ok ", "failed 404", "failed 500", "ok ", "failed 401"},
        {"status", [&] { return Describe(proximity.GetStatus("t1")); }, "GET", "/proximity/api/v1/token/status/t1",
         headers, "", "{}", "ok ", "failed 404", "failed 500", "ok ", "failed 401"},
        {"first page",
         [&] { return Describe<ProximityConnectionListModel>(proximity.GetConnections({}), connections); }, "GET",
         "/proximity/api/v1/connection/list?experience=kivocatalog", headers, "", list, "ok Alex/c-1;n2", "failed 404",
         "failed 500", "unreadable", "failed 401"},
        {"next page",
         [&] { return Describe<ProximityConnectionListModel>(proximity.GetConnections("n 2&x"), connections); }, "GET",
         "/proximity/api/v1/connection/list?experience=kivocatalog&nextBatch=n%202%26x", headers, "", list,
         "ok Alex/c-1;n2", "failed 404", "failed 500", "unreadable", "failed 401"},
        {"delete", [&] { return Describe(proximity.DeleteConnection("c-1")); }, "DELETE",
         "/proximity/api/v1/connection/c-1", headers, "", "{}", "ok ", "failed 404", "failed 500", "ok ", "failed 401"},
    });
}

TEST_F(ClientsTest, WithoutASearchKeyEveryFriendsAddressFails) {
    auto document = Json::Parse(Document("{}"));
    document.Remove("configuration");
    auto configuration = Json::Parse(Document("{}"))["configuration"];
    // Replaces the whole set of custom values with the client id alone, which is how the search
    // key disappears from the configuration.
    configuration.Set("customvalues", Json::Object({{"kivoidclientid", "kivo-catalog"}}));
    document.Set("configuration", configuration);
    // The configuration object is const, so a new one takes its place. This happens before
    // Friends() is first called in this test.
    root->configurationManager->applicationConfiguration =
        std::make_shared<const Configuration::ApplicationConfiguration>(document.ToString());
    const std::string refused = "error Could not find required fields for FriendsList";
    // Calls that don't search are refused as well, with the same error, because the required
    // fields are checked for the client as a whole.
    EXPECT_EQ(Settle(Describe<std::optional<FriendsListModel>>(Friends().GetFriends(), PageText)), refused);
    EXPECT_EQ(Settle(Describe(Friends().AcceptFriendship("u1"))), refused);
    EXPECT_EQ(Settle(Describe(Friends().RemoveFriend("u1"))), refused);
    EXPECT_EQ(Settle(Describe<std::vector<FriendsList::UserResultModel>>(Friends().GetUserResults("x"),
                                                                         [](const auto&) { return std::string(); })),
              refused);
    // The refusals come from the client itself: neither address was asked.
    EXPECT_EQ(server.Count("/friends/*") + server.Count("/search/*"), 0);
}

TEST_F(ClientsTest, AQrReplyBecomesAPictureOfItsSize) {
    ProximityService proximity(server.Url("/proximity"), account, *root->configurationManager, *root->networkManager);
    // A real picture goes out and back: encoded as PNG, then as Base64 in the token field, and
    // decoded by the client to a texture of the same size.
    const std::string png = Image(256, 256, {10, 20, 30, 255}).EncodePng();
    server.Answer("/proximity/api/v1/token-qr/t1",
                  Services::Response::Json(Json::Object({{"token", ToBase64(png)}}).ToString()), 1);
    const auto size = [](const std::shared_ptr<Texture>& texture) {
        return std::to_string(texture->Width()) + "x" + std::to_string(texture->Height());
    };
    EXPECT_EQ(Settle(Describe<std::shared_ptr<Texture>>(proximity.GetQrCode("t1"), size)), "ok 256x256");
    EXPECT_EQ(server.Requests("/proximity/*").back().target, "/proximity/api/v1/token-qr/t1?experience=kivocatalog");
    server.Answer("/proximity/api/v1/token-qr/t1", Services::Response::Json(R"({"token":"not base64 !"})"), 1);
    // Six characters are just the "error " prefix, so the test asks for a failure without fixing
    // its wording.
    EXPECT_EQ(Settle(Describe<std::shared_ptr<Texture>>(proximity.GetQrCode("t1"), size)).substr(0, 6), "error ");
}

TEST_F(ClientsTest, ProximityErrorsAreToldApartByTheirExactText) {
    ProximityService proximity(server.Url("/proximity"), account, *root->configurationManager, *root->networkManager);
    // Wraps a body in the exception a 409 reply would give, so the two checks can be tried without
    // a request.
    const auto failure = [](const std::string& body) {
        return Network::CoreNetworkException(Network::HTTPResponse(body, nullptr, 409, "Conflict"));
    };
    EXPECT_TRUE(proximity.IsAlreadyFriend(failure(R"({"error":{"message":"Users are already connected"}})")));
    EXPECT_FALSE(proximity.IsTokenExpired(failure(R"({"error":{"message":"Users are already connected"}})")));
    // One lower-case letter is enough to miss: the message is compared exactly.
    EXPECT_FALSE(proximity.IsAlreadyFriend(failure(R"({"error":{"message":"users are already connected"}})")));
    EXPECT_TRUE(proximity.IsTokenExpired(failure(R"({"error":{"message":"Token is expired or does not exist"}})")));
    // No body, no JSON, an array, and an error that is a string instead of an object. Both checks
    // must answer false to each and not throw.
    for (const char* body : {"", "plain text", "[1]", R"({"error":"x"})"}) {
        EXPECT_FALSE(proximity.IsAlreadyFriend(failure(body)));
        EXPECT_FALSE(proximity.IsTokenExpired(failure(body)));
    }
}

TEST_F(ClientsTest, RewardsRequests) {
    // The base path is static and ends in a slash, as the culture is joined straight on to it. It
    // has to be set before the first request.
    UserRewardsService::_basePath = server.Url("/rewards/");
    UserRewardsService rewards(*root->networkManager, account, [this] { return account.signedIn; });
    const Headers headers = {{"Authorization", "Bearer tok-1"}, {"accept", "application/json"}};
    // Tells three results apart: no reply, a reply without a data list, and a list, shown as its
    // size and first title.
    const auto count = [](const std::optional<RewardsResponse>& reply) {
        if (!reply) return std::string("null");
        return reply->data ? std::to_string(reply->data->size()) + ":" + reply->data->front().rewardData.title
                           : std::string("no data");
    };
    const std::string reply = R"({"data":[{"rewarded":true,"rewardData":{"title":"First scan"}}]})";
    const std::string notSignedIn = "error User is not authenticated";
    // An empty timestamp leaves the parameter out, and "17 6" is escaped to 17%206. All three
    // calls turn 404, 500 and an unreadable reply into null, so being signed out is the one case
    // here that reaches the caller as an error.
    RunTable({
        {"rewards", [&] { return Describe<std::optional<RewardsResponse>>(rewards.GetRewards("en-US", ""), count); },
         "GET", "/rewards/en-US/api/v1/rewards", headers, "", reply, "ok 1:First scan", "ok null", "ok null", "ok null",
         notSignedIn},
        {"since", [&] { return Describe<std::optional<RewardsResponse>>(rewards.GetRewards("de-DE", "17 6"), count); },
         "GET", "/rewards/de-DE/api/v1/rewards?timestamp=17%206", headers, "", "{}", "ok no data", "ok null", "ok null",
         "ok null", notSignedIn},
        {"templates",
         [&] {
             return Describe<std::optional<RewardsTemplateResponse>>(
                 rewards.GetRewardTemplates("en-US"), [](const std::optional<RewardsTemplateResponse>& templates) {
                     // A missing reply and a reply without data both read as "null" here.
                     return templates && templates->data ? templates->data->front().name : std::string("null");
                 });
         },
         "GET", "/rewards/en-US/api/v1/reward-templates", headers, "", R"({"data":[{"name":"five"}]})", "ok five",
         "ok null", "ok null", "ok null", notSignedIn},
    });
}

TEST_F(ClientsTest, LeaderboardRequests) {
    const auto values = [](const std::vector<Score>& scores) {
        std::string text;
        for (const Score& score : scores) text += std::to_string(score.Value) + ";";
        return text;
    };
    const auto one = [](const std::optional<Score>& score) {
        return score ? std::to_string(score->Value) : std::string("null");
    };
    const std::string scores = R"([{"Score":1200,"Position":1,"UserId":")" + std::string(ME) + R"("}])";
    const std::string notSignedIn = "error User is not loggedin!";
    // Regional requests carry the culture and global ones don't. The two ranges can be read
    // without signing in, so they have no sign-in error, while the user's own score and the close
    // range do. Unlike the rewards, failures reach the caller as they are.
    RunTable({
        {"regional",
         [&] { return Describe<std::vector<Score>>(Leaderboard().GetRange(ScoreType::Regional, 0, 10), values); },
         "GET", "/leaderboard/api/v1/highscores/?from=0&count=10&Game=KivoCatalog&culture=en-US", JSON_HEADERS, "",
         scores, "ok 1200;", "failed 404", "failed 500", "unreadable", "failed 404", true},
        {"global",
         [&] { return Describe<std::vector<Score>>(Leaderboard().GetRange(ScoreType::Global, 5, 3), values); }, "GET",
         "/leaderboard/api/v1/highscores/?from=5&count=3&Game=KivoCatalog", JSON_HEADERS, "", scores, "ok 1200;",
         "failed 404", "failed 500", "unreadable", "failed 404", true},
        {"mine", [&] { return Describe<std::optional<Score>>(Leaderboard().GetMyHighscore(ScoreType::Global), one); },
         "GET", "/leaderboard/api/v1/highscores/" + std::string(ME) + "?game=KivoCatalog", JSON_HEADERS, "",
         R"({"Score":1200})", "ok 1200", "failed 404", "failed 500", "unreadable", notSignedIn},
        {"close",
         [&] {
             return Describe<std::vector<Score>>(Leaderboard().GetCloseRange(Guid::Parse(ME), ScoreType::Regional),
                                                 values);
         },
         "GET", "/leaderboard/api/v1/highscores/closerange/" + std::string(ME) + "?Game=KivoCatalog&culture=en-US",
         JSON_HEADERS, "", scores, "ok 1200;", "failed 404", "failed 500", "unreadable", notSignedIn},
    });
}

/// The hash that `openssl` makes of `text`: SHA-256, then Base64.
std::string OpensslHash(const std::string& text) {
    // The text stands in single quotes, where the shell leaves signs such as ! and | alone, so it
    // must not hold a single quote itself. The %s format prints it without a line end, which would
    // change the hash, and -A keeps the Base64 on one line.
    const std::string command = "printf '%s' '" + text + "' | openssl dgst -sha256 -binary | openssl base64 -A";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    // The output is read in pieces and joined, so its length is not bound by the buffer.
    char buffer[128];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) out += buffer;
    // If the pipe could not be opened the result is empty, which the length check in the test
    // below turns into a failure.
    if (pipe) pclose(pipe);
    return out;
}

TEST_F(ClientsTest, SubmissionIsSignedWithTheHashThatOpensslComputes) {
    // One submission makes two requests, the post and then a read of the user's own score, so both
    // replies must be ready before the call.
    server.Answer("/leaderboard/api/v1/highscores", Services::Response::Json("{}"), 1);
    server.Answer("/leaderboard/api/v1/highscores/*", Services::Response::Json(R"({"Score":500})"), 1);
    const auto outcome = Describe<std::optional<Score>>(
        Leaderboard().SubmitScore(500, ScoreType::Global),
        [](const std::optional<Score>& score) { return score ? std::to_string(score->Value) : "null"; });
    EXPECT_EQ(Settle(outcome), "ok 500");
    const auto submissions = server.Requests("/leaderboard/api/v1/highscores");
    ASSERT_EQ(submissions.size(), 1u);
    // 30 s before the call at 2026-01-01 00:00:30 UTC.
    EXPECT_EQ(submissions[0].body,
              R"({"Game":"KivoCatalog","Score":500,"Culture":"en-US","Created":"01/01/2026 00:00:00"})");
    // The hashed text is the key, the game, the score and the time in Unix seconds, joined by
    // bars. The clock says 1767225630; less 30 that is 1767225600, the same moment as Created in
    // the body.
    const std::string expected = OpensslHash("K1v0-Sc0re!x|KivoCatalog|500|1767225600");
    // SHA-256 gives 32 bytes, which Base64 writes as 44 characters. Any other length means openssl
    // did not deliver a hash to compare with.
    ASSERT_EQ(expected.size(), 44u);
    EXPECT_EQ(submissions[0].Header("x-kivo-highscore"), expected);
    const auto reads = server.Requests("/leaderboard/api/v1/highscores/*");
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].target, "/leaderboard/api/v1/highscores/" + std::string(ME) + "?game=KivoCatalog");
}

// Friends scores take two stages: the friends list is fetched first and its ids go into the
// leaderboard request. With an empty list there is nobody to ask about, so the second stage is
// left out and the result is an empty list.
TEST_F(ClientsTest, FriendsScoresWithoutFriendsSendNothing) {
    server.Answer("/friends/api/v1/friends/accepted", Services::Response::Json(R"({"items":[]})"), 1);
    const auto outcome =
        Describe<std::vector<Score>>(Leaderboard().GetRange(ScoreType::Friends, 0, 10),
                                     [](const std::vector<Score>& s) { return std::to_string(s.size()); });
    EXPECT_EQ(Settle(outcome), "ok 0");
    EXPECT_EQ(server.Count("/leaderboard/*"), 0);

    server.Answer("/friends/api/v1/friends/accepted", Services::Response::Json(PAGE), 1);
    server.Answer("/leaderboard/api/v1/highscores/closerange/friends", Services::Response::Json("[]"), 1);
    // The id passed in is a fresh one, yet the body below carries the signed-in user's. The
    // friends u1 and u2 come from the scripted page, and the culture is null for this score type.
    EXPECT_EQ(
        Settle(Describe<std::vector<Score>>(Leaderboard().GetCloseRange(Guid::New(), ScoreType::Friends),
                                            [](const std::vector<Score>& s) { return std::to_string(s.size()); })),
        "ok 0");
    const auto close = server.Requests("/leaderboard/api/v1/highscores/closerange/friends");
    ASSERT_EQ(close.size(), 1u);
    EXPECT_EQ(close[0].body, R"({"Game":"KivoCatalog","Culture":null,"UserId":")" + std::string(ME) +
                                 R"(","FriendsUserIds":["u1","u2"],"From":0,"Count":0})");
}

TEST_F(ClientsTest, ValuesThatWouldChangeTheEndpointAreEscapedOrRefused) {
    // Whatever address is asked gets a good reply, so an error further down must come from the
    // client and not from the server.
    server.Answer("*", Services::Response::Json("{}"));
    EXPECT_EQ(Settle(Describe(Friends().RemoveFriend("../../api/v1/admin?x=1#y"))), "ok ");
    // Slashes, the question mark, the equals sign and the hash are all escaped, so the whole id
    // stays one segment below friends.
    EXPECT_EQ(server.Requests().back().target, "/friends/api/v1/friends/..%2F..%2Fapi%2Fv1%2Fadmin%3Fx%3D1%23y");
    // Forgets the request just made, so that the zero counts below speak for the refused values
    // alone.
    server.ClearRequests();
    // Escaping doesn't help with these: dots are left as they are and would be read as steps in
    // the path, and an empty id would leave the segment out. They are refused instead.
    for (const char* id : {"..", ".", ""}) {
        EXPECT_EQ(Settle(Describe(Friends().AcceptFriendship(id))),
                  "error \"" + std::string(id) + "\" cannot stand as a segment of an address");
    }
    ProximityService proximity(server.Url("/proximity"), account, *root->configurationManager, *root->networkManager);
    EXPECT_EQ(Settle(Describe(proximity.VerifyToken(".."))).substr(0, 6), "error ");
    EXPECT_EQ(server.Count(), 0);
    UserRewardsService::_basePath = server.Url("/rewards/");
    // Always signed in, so the null below can't come from a missing sign-in.
    UserRewardsService rewards(*root->networkManager, account, [] { return true; });
    EXPECT_EQ(Settle(Describe<std::optional<RewardsResponse>>(
                  rewards.GetRewards("..", ""),
                  [](const std::optional<RewardsResponse>& r) { return r ? "reply" : "null"; })),
              "ok null");
    // The bad culture gives null, like the other failures of GetRewards, and no request leaves the
    // client.
    EXPECT_EQ(server.Count(), 0);
}

}  // namespace
}  // namespace KIVO::Testing
