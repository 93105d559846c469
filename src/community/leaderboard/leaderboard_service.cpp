/*
 * Reads and submits highscores for the configured experience over HTTP, looking the service
 * address up in the application configuration for each request. The public calls take a ScoreType:
 * Regional and Global become a GET with or without a culture, while a range of Friends first loads
 * the friends list and then posts the ids. A submission is a chain that builds a back-dated
 * request, sends it with its hash in a header, and then fetches the user's highscore. Account
 * state, user id, culture and time come through the callables in _sources, so they are read when
 * needed and not stored.
 */
#include "community/leaderboard/leaderboard_service.h"

#include "base/crypto.h"
#include "base/dates.h"
#include "base/json.h"
#include "base/json_record.h"
#include "community/common/account_bridge.h"
#include "community/friends/friends_list_service.h"
#include "core/configuration/application_configuration.h"
#include "core/configuration/configuration_manager.h"
#include "core/localization/localization_manager.h"
#include "core/network/network_manager.h"

namespace KIVO::Core {

using namespace Network;

std::optional<ApplicationConfigurationLeaderboards::Leaderboards> ApplicationConfigurationLeaderboards::GetLeaderboards(
    const Configuration::ApplicationConfiguration* configuration) {
    if (!configuration || !configuration->RawJson().Exists()) return std::nullopt;
    const Json section = configuration->RawJson().AtPath("configuration.commonconfigurations.leaderboard");
    // A missing section leaves a default Json here, so that case and an endpoint that is not text
    // both end at the one IsString test below.
    const Json endpoint = section.IsObject() ? section.AtPath("endpoints.leaderboardservice") : Json();
    if (!endpoint.IsString()) return std::nullopt;
    return Leaderboards{endpoint.AsString()};
}

namespace {

// Falls back to "en-US" while there is no localization manager, so a request still has a culture
// to send. It is handed to Sources as a function and asked again for each use, so a change of
// locale shows in the next request.
std::string CurrentCulture() {
    const auto& manager = LocalizationManager::Instance();
    return manager ? manager->CurrentLocale().SiteCoreLocale() : "en-US";
}

}  // namespace

// Wraps the account services, the locale and the clock in callables and delegates to the
// constructor below, which takes them ready made, for example with a fixed time.
LeaderboardService::LeaderboardService(Configuration::ConfigurationManager& configurationManager,
                                       FriendsList::IFriendsListService& friendsListService,
                                       const KIVOID::IKIVOIDService& kivoidService,
                                       const KIVOID::IProfileService& profileService, INetworkManager& networkManager,
                                       std::string submissionKey)
    : LeaderboardService(configurationManager, friendsListService,
                         Sources{Community::SignedInOf(kivoidService), Community::UserIdOf(profileService),
                                 CurrentCulture, [] { return static_cast<int64_t>(ToUnixSeconds(UtcNow())); }},
                         networkManager, std::move(submissionKey)) {}

LeaderboardService::LeaderboardService(Configuration::ConfigurationManager& configurationManager,
                                       FriendsList::IFriendsListService& friendsListService, Sources sources,
                                       INetworkManager& networkManager, std::string submissionKey)
    : _configurationManager(configurationManager),
      _friendsListService(friendsListService),
      _sources(std::move(sources)),
      _networkManager(networkManager),
      _submissionKey(std::move(submissionKey)) {}

// Throws when the endpoint is absent, so no address is built on a missing base. Callers append
// paths such as "api/v1/highscores" without a leading slash, because the endpoint already ends in
// one.
std::string LeaderboardService::Base() const {
    const auto leaderboards =
        ApplicationConfigurationLeaderboards::GetLeaderboards(_configurationManager.applicationConfiguration.get());
    if (!leaderboards) {
        throw Configuration::ConfigurationParsingException("Could not find required fields for Leaderboards");
    }
    return leaderboards->ServiceEndpoint;
}

// Global and Friends both give nothing here, so a single user's highscore is requested in the same
// way for these two; Regional alone narrows it to the current culture.
std::optional<std::string> LeaderboardService::CultureOf(ScoreType scoreType) const {
    if (scoreType == ScoreType::Regional) return _sources.culture();
    return std::nullopt;
}

// The callers test signedIn() before they come here, as the id belongs to the signed-in user's
// profile.
Guid LeaderboardService::MyId() const {
    return Guid::Parse(_sources.userId());
}

HighScoreRequest LeaderboardService::MakeRequest(std::string game, int64_t score, std::string culture,
                                                 int64_t unixSeconds) {
    // Made at 1000030, a request gets createdSeconds 1000000 and the text "01/12/1970 13:46:40".
    HighScoreRequest request{std::move(game), score, std::move(culture), "", unixSeconds - 30};
    // The text is derived from the stored number, not from the clock again, so the time in the
    // body and the time in the hash are the same second.
    request.Created = Community::GeneralDateTime(request.createdSeconds);
    return request;
}

std::string LeaderboardService::BuildHash(const HighScoreRequest& request) const {
    // For score 42 and createdSeconds 1000000 the text ends in "|42|1000000". The time goes in as
    // a number, not as the `Created` text, and a change to the order or the separators changes the
    // hash.
    const std::string text = _submissionKey + "|" + request.Game + "|" + std::to_string(request.Score) + "|" +
                             std::to_string(request.createdSeconds);
    return ToBase64(Sha256(text));
}

namespace {

// Starts with "&", so it must follow another query parameter. Without a culture it adds nothing,
// which leaves the parameter out instead of sending it empty.
std::string CulturePart(const std::optional<std::string>& culture) {
    return culture ? "&culture=" + Community::QueryValue(*culture) : "";
}

std::vector<Score> ReadScores(const HTTPResponse& response) {
    return Community::ReadReply<std::vector<Score>>(response);
}

}  // namespace

// With from 0 and count 10 the query begins "?from=0&count=10&Game=". Both numbers go out as
// given, with no range check here.
Promise<std::vector<Score>> LeaderboardService::GetRange(int from, int count,
                                                         const std::optional<std::string>& culture) {
    const std::string address =
        Base() + "api/v1/highscores/?from=" + std::to_string(from) + "&count=" + std::to_string(count) +
        "&Game=" + Community::QueryValue(Community::Experience(_configurationManager)) + CulturePart(culture);
    return _networkManager.HTTPService()
        .Get(address, nullptr, Community::JsonHeaders(), false, 0, true)
        .Then(Owner::Forever(), ReadScores);
}

Promise<std::vector<Score>> LeaderboardService::PostFriends(const std::string& path,
                                                            const FriendsList::FriendsHighscoreRequest& body,
                                                            int level) {
    // The lambda captures the parameters by reference, so it has to run before this method
    // returns; the body is turned into text inside it, and the reply handler uses none of them.
    return Community::Start<std::vector<Score>>([&] {
        return _networkManager.HTTPService()
            .Post(Base() + path, ToJsonText(body), nullptr, nullptr, Community::JsonHeaders(), true, level)
            .Then(Owner::Forever(), ReadScores);
    });
}

Promise<std::vector<Score>> LeaderboardService::GetRangeFriends(int from, int count,
                                                                const std::vector<std::string>& friendsIds) {
    // Without friends the answer is known to be empty, so no request is sent.
    if (friendsIds.empty()) return Promise<std::vector<Score>>::Resolved({});
    // Unlike the GET requests, where Friends has no culture, this body carries the current one.
    return PostFriends(
        "api/v1/highscores/friends",
        FriendsList::FriendsHighscoreRequest(Community::Experience(_configurationManager), _sources.culture(),
                                             _sources.userId(), friendsIds, from, count),
        Community::PLAY_ACCOUNT);
}

Promise<std::vector<Score>> LeaderboardService::GetCloseRangeFriends(const std::vector<std::string>& friendsIds) {
    if (friendsIds.empty()) return Promise<std::vector<Score>>::Resolved({});
    // The range near the user has no window of its own to pass, so the culture is left out and
    // from and count are both 0.
    return PostFriends("api/v1/highscores/closerange/friends",
                       FriendsList::FriendsHighscoreRequest(Community::Experience(_configurationManager), std::nullopt,
                                                            _sources.userId(), friendsIds, 0, 0),
                       0);
}

Promise<std::vector<std::string>> LeaderboardService::FriendIds() {
    return _friendsListService.GetFriends().Then(Owner::Forever(),
                                                 [](const std::optional<FriendsList::FriendsListModel>& page) {
                                                     // An absent page is a failure and rejects the chain.
                                                     // A page without items gives an empty list instead,
                                                     // which the callers turn into an empty result.
                                                     if (!page)
                                                         throw std::runtime_error("The friends list could not be read");
                                                     std::vector<std::string> ids;
                                                     for (const auto& item : page->Items) ids.push_back(item.UserId);
                                                     return ids;
                                                 });
}

Promise<std::vector<Score>> LeaderboardService::GetRange(ScoreType scoreType, int from, int count) {
    using Scores = std::vector<Score>;
    // Regional and Global ranges are open to users who are not signed in; the account test below
    // applies to Friends only. The optional culture as third argument selects the private
    // overload.
    if (scoreType != ScoreType::Friends) return GetRange(from, count, CultureOf(scoreType));
    if (!_sources.signedIn()) return Promise<Scores>::Rejected(std::runtime_error(NOT_SIGNED_IN));
    // The continuation holds a bare `this`, so the service must still exist when the friends list
    // arrives.
    return FriendIds().Then(Owner::Forever(), [this, from, count](const std::vector<std::string>& ids) {
        return GetRangeFriends(from, count, ids);
    });
}

Promise<> LeaderboardService::RegisterScore(int score) {
    // One request object feeds both the hash and the body. Building it twice could read two
    // different times and make the header disagree with what is posted.
    const HighScoreRequest request =
        MakeRequest(Community::Experience(_configurationManager), score, _sources.culture(), _sources.unixSecondsNow());
    auto headers = Community::JsonHeaders();
    headers->Set("x-kivo-highscore", BuildHash(request));
    return Community::Done(_networkManager.HTTPService().Post(
        Base() + "api/v1/highscores", ToJsonText(request), nullptr, nullptr, headers, true, Community::PLAY_ACCOUNT));
}

Promise<std::optional<Score>> LeaderboardService::GetHighscore(const Guid& userId,
                                                               const std::optional<std::string>& culture) {
    const std::string address = Base() + "api/v1/highscores/" + userId.ToString() +
                                "?game=" + Community::QueryValue(Community::Experience(_configurationManager)) +
                                CulturePart(culture);
    return _networkManager.HTTPService()
        .Get(address, nullptr, Community::JsonHeaders(), false, 0, false)
        .Then(Owner::Forever(), [](const HTTPResponse& response) -> std::optional<Score> {
            // Status 204 means a reply without content, here a user with no highscore. It must be
            // handled before ReadReply, which would have no Score to read.
            if (response.Status() == 204) return std::nullopt;
            return Community::ReadReply<Score>(response);
        });
}

// The result is whatever the highscore request returns after the submission, not the score passed
// in, and it is empty if that request answers 204.
Promise<std::optional<Score>> LeaderboardService::SubmitScore(int score, ScoreType scoreType) {
    using Result = std::optional<Score>;
    if (!_sources.signedIn()) return Promise<Result>::Rejected(std::runtime_error(NOT_SIGNED_IN));
    return Community::Start<Result>([&] {
        // The highscore is requested once the post has succeeded; a failed post skips it and
        // rejects the result. User id and culture are read at that later moment, not when the
        // score was submitted.
        return RegisterScore(score).Then(Owner::Forever(),
                                         [this, scoreType] { return GetHighscore(MyId(), CultureOf(scoreType)); });
    });
}

Promise<std::optional<Score>> LeaderboardService::GetMyHighscore(ScoreType scoreType) {
    if (!_sources.signedIn()) return Promise<std::optional<Score>>::Rejected(std::runtime_error(NOT_SIGNED_IN));
    return GetHighscore(MyId(), CultureOf(scoreType));
}

Promise<std::vector<Score>> LeaderboardService::GetCloseRange(const Guid& userId,
                                                              const std::optional<std::string>& culture) {
    const std::string address = Base() + "api/v1/highscores/closerange/" + userId.ToString() +
                                "?Game=" + Community::QueryValue(Community::Experience(_configurationManager)) +
                                CulturePart(culture);
    return _networkManager.HTTPService()
        .Get(address, nullptr, Community::JsonHeaders(), false, 0, true)
        .Then(Owner::Forever(), ReadScores);
}

Promise<std::vector<Score>> LeaderboardService::GetCloseRange(const Guid& userId, ScoreType scoreType) {
    using Scores = std::vector<Score>;
    if (!_sources.signedIn()) return Promise<Scores>::Rejected(std::runtime_error(NOT_SIGNED_IN));
    // CultureOf returns an optional string, which selects the private overload. Passing scoreType
    // on instead would call this method again without end.
    if (scoreType != ScoreType::Friends) return GetCloseRange(userId, CultureOf(scoreType));
    return FriendIds().Then(Owner::Forever(),
                            [this](const std::vector<std::string>& ids) { return GetCloseRangeFriends(ids); });
}

Promise<std::vector<Score>> LeaderboardService::GetCloseRange(ScoreType scoreType) {
    // Tested here although the overload below tests it too, because MyId() is evaluated as an
    // argument before that test is reached.
    if (!_sources.signedIn()) return Promise<std::vector<Score>>::Rejected(std::runtime_error(NOT_SIGNED_IN));
    return GetCloseRange(MyId(), scoreType);
}

}  // namespace KIVO::Core
