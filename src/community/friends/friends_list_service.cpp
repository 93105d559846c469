/*
 * Talks to the friends service and to the search service's user index over HTTP. Each call reads
 * the friends configuration afresh, builds an address and headers from it, and turns the reply
 * into a model inside the promise chain. The two page requests share one helper and the four
 * changes to a friendship share another, so the address and signing arguments are kept in one
 * place for each kind. Configuration errors are thrown, so the reading is done within
 * Community::Start or a try block, which hands them on as rejections.
 */
#include "community/friends/friends_list_service.h"

#include "base/json.h"
#include "base/json_record.h"
#include "community/common/account_bridge.h"
#include "core/configuration/application_configuration.h"
#include "core/configuration/application_configuration_friends_list.h"
#include "core/configuration/configuration_manager.h"
#include "core/network/network_manager.h"

namespace KIVO::FriendsList {

using namespace Core::Network;
using Core::Configuration::ApplicationConfigurationFriendsList;
using Core::Configuration::ConfigurationParsingException;

namespace {

// Returns the settings by value, read from the configuration that the manager holds at this
// moment. It throws instead of returning blank fields, so a caller never builds an address from a
// missing endpoint.
ApplicationConfigurationFriendsList::FriendsList FriendsConfiguration(
    const Core::Configuration::ConfigurationManager& manager) {
    auto friendsList = ApplicationConfigurationFriendsList::GetFriendsList(manager.applicationConfiguration.get());
    if (!friendsList) throw ConfigurationParsingException("Could not find required fields for FriendsList");
    return *friendsList;
}

}  // namespace

// Reduces the account service to the one question this class asks of it, whether somebody is
// signed in. The other constructor takes that check directly.
FriendsListService::FriendsListService(INetworkManager& networkManager, const KIVOID::IKIVOIDService& kivoidService,
                                       Core::Configuration::ConfigurationManager& configurationManager)
    : FriendsListService(networkManager, Community::SignedInOf(kivoidService), configurationManager) {}

FriendsListService::FriendsListService(INetworkManager& networkManager, Community::SignedIn signedIn,
                                       Core::Configuration::ConfigurationManager& configurationManager)
    : _networkManager(networkManager), _signedIn(std::move(signedIn)), _configurationManager(configurationManager) {}

// The parts are joined as they are, so the configured endpoint must end in "/". The path
// "accepted?PageSize=100" gives the endpoint followed by "api/v1/friends/accepted?PageSize=100".
// Nothing is escaped here; a user id must be escaped before it is passed in.
std::string FriendsListService::FriendsAddress(const std::string& path) const {
    return FriendsConfiguration(_configurationManager).ServiceEndpoint + ApiResource + path;
}

// One matching clause is enough for a hit, since "minimum_should_match" is 1. The fuzzy clause
// lets a slightly misspelt name through, while the plain match and the exact term add to the score
// of closer names, so these tend to rank higher.
std::string FriendsListService::CreateSearchQuery(const std::string& keywords) {
    Json multiMatch =
        Json::Object({{"fields", Json::Array({"displayName"})}, {"query", keywords}, {"fuzziness", "AUTO"}});
    Json should = Json::Array({Json::Object({{"multi_match", multiMatch}}),
                               Json::Object({{"match", Json::Object({{"displayName", keywords}})}}),
                               Json::Object({{"term", Json::Object({{"displayName", keywords}})}})});
    Json boolQuery = Json::Object({{"should", should}, {"minimum_should_match", "1"}, {"boost", "1.0"}});
    return Json::Object({{"query", Json::Object({{"bool", boolQuery}})}}).ToString();
}

Promise<std::vector<UserResultModel>> FriendsListService::GetUserResults(const std::string& keywords) {
    return Community::Start<std::vector<UserResultModel>>([&] {
        // Read once, so that the key and the search address come from the same configuration. The
        // enclosing lambda captures by reference and must therefore run before this method
        // returns; the reply handler runs later and captures nothing.
        const auto configuration = FriendsConfiguration(_configurationManager);
        auto headers = Community::JsonHeaders();
        // The search is authorised by this key. The request passes false and 0 where the friends
        // requests pass true and the account level, and no sign-in is checked.
        headers->Set("x-api-key", configuration.SearchKey);
        headers->Set("CACHE-CONTROL", "no-cache");
        return _networkManager.HTTPService()
            .Post(configuration.OstrixService + ApiResourceUserResults + "_search", CreateSearchQuery(keywords),
                  nullptr, nullptr, headers, false, 0)
            .Then(Owner::Forever(), [](const HTTPResponse& response) {
                // The outer "hits" is an envelope and the inner one is the list. An empty list
                // gives an empty result, whereas a reply without the list rejects the promise.
                const Json hits = Json::Parse(response.Text())["hits"]["hits"];
                if (!hits.IsArray()) throw JsonException("The search reply holds no \"hits\".\"hits\" array");
                std::vector<UserResultModel> results;
                for (const Json& hit : hits.Items()) {
                    // Case is ignored because the index spells the field "displayName" while the
                    // model lists it as "DisplayName".
                    results.push_back(FromJson<UserResultModel>(hit["_source"], JsonMatch::IgnoreCase));
                }
                return results;
            });
    });
}

// `which` is the last part of the path together with its query string. The sign-in check comes
// first, so a signed-out user causes neither a configuration read nor a request.
Promise<FriendsListModel> FriendsListService::GetPage(const std::string& which) {
    if (!_signedIn()) return Promise<FriendsListModel>::Rejected(std::runtime_error(NOT_SIGNED_IN));
    return Community::Start<FriendsListModel>([&] {
        return _networkManager.HTTPService()
            .Get(FriendsAddress(which), nullptr, Community::JsonHeaders(), true, Community::PLAY_ACCOUNT, true)
            .Then(Owner::Forever(),
                  [](const HTTPResponse& response) { return Community::ReadReply<FriendsListModel>(response); });
    });
}

Promise<std::optional<FriendsListModel>> FriendsListService::GetFriends() {
    using Page = std::optional<FriendsListModel>;
    // GetPage makes the same check, but its rejection would be turned into "no page" below.
    // Checking here keeps "not signed in" visible to the caller as an error.
    if (!_signedIn()) return Promise<Page>::Rejected(std::runtime_error(NOT_SIGNED_IN));
    try {
        FriendsConfiguration(_configurationManager);  // a missing configuration is not turned into "no page"
    } catch (...) {
        return Promise<Page>::Rejected(std::current_exception());
    }
    // From here on a failure resolves to null. A user without friends still gets a page, with no
    // items in it, so null and an empty page mean different things.
    return Community::Otherwise<Page>(
        GetPage("accepted?PageSize=100")
            .Then(Owner::Forever(), [](const FriendsListModel& page) { return Page(page); }),
        std::nullopt, [](const std::exception&) { Log::Info("ttttttttttttt"); });
}

// Unlike GetFriends, this passes a failed request on as a rejection.
Promise<FriendsListModel> FriendsListService::GetPendingFriends() {
    return GetPage("pending?PageSize=100");
}

Promise<> FriendsListService::Change(HTTPMethod method, const std::string& userId, const std::string& action) {
    return Community::Start<void>([&] {
        // Only the id is escaped; the action is appended afterwards so that its "/" remains a
        // separator. The id "u1" with "/accept" ends the address in "u1/accept".
        const std::string address = FriendsAddress(Community::PathSegment(userId) + action);
        IHTTPService& http = _networkManager.HTTPService();
        const auto headers = Community::JsonHeaders();
        switch (method) {
            case HTTPMethod::POST:
                return Community::Done(
                    http.Post(address, "-", nullptr, nullptr, headers, true, Community::PLAY_ACCOUNT));
            case HTTPMethod::PUT:
                return Community::Done(http.Put(address, "-", nullptr, headers, true, Community::PLAY_ACCOUNT));
            // Every method other than POST and PUT ends up here and is sent as DELETE, so a
            // further method needs its own case.
            default: return Community::Done(http.Delete(address, nullptr, headers, true, Community::PLAY_ACCOUNT));
        }
    });
}

Promise<> FriendsListService::RequestFriendship(const std::string& userId) {
    if (!_signedIn()) return Promise<>::Rejected(std::runtime_error(NOT_SIGNED_IN));
    return Change(HTTPMethod::POST, userId, "");
}

Promise<> FriendsListService::AcceptFriendship(const std::string& userId) {
    return Change(HTTPMethod::PUT, userId, "/accept");
}

Promise<> FriendsListService::RejectFriendship(const std::string& userId) {
    return Change(HTTPMethod::PUT, userId, "/reject");
}

// Uses the same address as RequestFriendship, the bare id; only the HTTP method tells the two
// apart.
Promise<> FriendsListService::RemoveFriend(const std::string& userId) {
    return Change(HTTPMethod::DELETE, userId, "");
}

}  // namespace KIVO::FriendsList
