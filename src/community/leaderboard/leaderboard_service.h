#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/promise.h"
#include "community/common/community_client.h"
#include "community/friends/friends_models.h"
#include "community/leaderboard/leaderboard_models.h"

namespace KIVO::FriendsList {
class IFriendsListService;
}
namespace KIVO::KIVOID {
class IKIVOIDService;
class IProfileService;
}  // namespace KIVO::KIVOID

namespace KIVO::Core {

/// Score ranges, the user's own highscore and the scores near a user, and signed submissions.
class ILeaderboardService {
public:
    virtual ~ILeaderboardService() = default;
    virtual Promise<std::vector<Score>> GetRange(ScoreType scoreType, int from, int count) = 0;
    virtual Promise<std::optional<Score>> SubmitScore(int score, ScoreType scoreType) = 0;
    virtual Promise<std::optional<Score>> GetMyHighscore(ScoreType scoreType) = 0;
    virtual Promise<std::vector<Score>> GetCloseRange(const Guid& userId, ScoreType scoreType) = 0;
    virtual Promise<std::vector<Score>> GetCloseRange(ScoreType scoreType) = 0;
};

/// The client of the highscore service of the configured experience. Failures reject.
class LeaderboardService final : public ILeaderboardService {
public:
    static constexpr const char* NOT_SIGNED_IN = "User is not loggedin!";

    /// What the service reads beside the network: the account state, the profile's user id and the locale.
    struct Sources {
        Community::SignedIn signedIn;
        std::function<std::string()> userId;
        /// The current locale's site-core form, such as "en-US".
        std::function<std::string()> culture;
        /// Now, for the submission time.
        std::function<int64_t()> unixSecondsNow;
    };

    /// All outlive the service. `submissionKey` is the 12-character key shared with the highscore service.
    LeaderboardService(Configuration::ConfigurationManager& configurationManager,
                       FriendsList::IFriendsListService& friendsListService,
                       const KIVOID::IKIVOIDService& kivoidService, const KIVOID::IProfileService& profileService,
                       Network::INetworkManager& networkManager, std::string submissionKey);
    LeaderboardService(Configuration::ConfigurationManager& configurationManager,
                       FriendsList::IFriendsListService& friendsListService, Sources sources,
                       Network::INetworkManager& networkManager, std::string submissionKey);

    Promise<std::vector<Score>> GetRange(ScoreType scoreType, int from, int count) override;
    Promise<std::optional<Score>> SubmitScore(int score, ScoreType scoreType) override;
    Promise<std::optional<Score>> GetMyHighscore(ScoreType scoreType) override;
    Promise<std::vector<Score>> GetCloseRange(const Guid& userId, ScoreType scoreType) override;
    Promise<std::vector<Score>> GetCloseRange(ScoreType scoreType) override;

    /// The standard Base64 of SHA-256 over "key|game|score|seconds".
    std::string BuildHash(const HighScoreRequest& request) const;
    /// `Created` of a request made at `unixSeconds`: 30 seconds earlier, "MM/dd/yyyy HH:mm:ss" in UTC.
    static HighScoreRequest MakeRequest(std::string game, int64_t score, std::string culture, int64_t unixSeconds);

private:
    std::string Base() const;
    std::optional<std::string> CultureOf(ScoreType scoreType) const;
    Guid MyId() const;
    Promise<> RegisterScore(int score);
    Promise<std::optional<Score>> GetHighscore(const Guid& userId, const std::optional<std::string>& culture);
    Promise<std::vector<Score>> GetRange(int from, int count, const std::optional<std::string>& culture);
    Promise<std::vector<Score>> GetRangeFriends(int from, int count, const std::vector<std::string>& friendsIds);
    Promise<std::vector<Score>> GetCloseRange(const Guid& userId, const std::optional<std::string>& culture);
    Promise<std::vector<Score>> GetCloseRangeFriends(const std::vector<std::string>& friendsIds);
    Promise<std::vector<std::string>> FriendIds();
    Promise<std::vector<Score>> PostFriends(const std::string& path, const FriendsList::FriendsHighscoreRequest& body,
                                            int level);

    Configuration::ConfigurationManager& _configurationManager;
    FriendsList::IFriendsListService& _friendsListService;
    Sources _sources;
    Network::INetworkManager& _networkManager;
    std::string _submissionKey;
};

}  // namespace KIVO::Core
