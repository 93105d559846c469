/*
 * Sends a JSON query to the search service and gives back the text of the answer. The address and
 * the API key are read from the configuration on each call, so nothing is kept between calls and a
 * changed configuration takes effect with the next query.
 */
#include "core/network/network_service_utils.h"

#include "core/configuration/application_configuration_friends_list.h"
#include "core/configuration/configuration_manager.h"
#include "core/network/network_manager.h"

namespace KIVO::Core::Network {
namespace {

Configuration::ApplicationConfigurationFriendsList::FriendsList FriendsListOf(
    const Configuration::ConfigurationManager& manager) {
    const auto list =
        Configuration::ApplicationConfigurationFriendsList::GetFriendsList(manager.applicationConfiguration.get());
    // An absent list becomes an exception here, so the callers can use the returned fields without
    // a check of their own.
    if (!list) throw Configuration::ConfigurationParsingException("Could not find required fields for FriendsList");
    return *list;
}

}  // namespace

NetworkServiceUtils::NetworkServiceUtils(INetworkManager& networkManager,
                                         std::shared_ptr<KIVOID::IKIVOIDService> kivoidService,
                                         Configuration::ConfigurationManager& configurationManager)
    : _networkManager(networkManager),
      _kivoidService(std::move(kivoidService)),
      _configurationManager(configurationManager) {}

Headers NetworkServiceUtils::GenerateHeaders() const {
    auto headers = std::make_shared<HeaderMap>();
    headers->Set("Content-Type", "application/json");
    headers->Set("Accept", "application/json");
    // This line can throw, since the key comes from the configuration. `x-api-key` is also among
    // the headers that the runner drops when a redirect leaves the origin.
    headers->Set("x-api-key", FriendsListOf(_configurationManager).SearchKey);
    headers->Set("CACHE-CONTROL", "no-cache");
    return headers;
}

Promise<std::string> NetworkServiceUtils::GetResultsFromOstrixService(const Json& data,
                                                                      const std::string& ostrixServiceApi) {
    const Headers headers = GenerateHeaders();
    std::string target = FriendsListOf(_configurationManager).OstrixService;
    // The path is appended as it stands, with no slash put in between, so the two parts must
    // already fit together.
    if (!ostrixServiceApi.empty()) target += ostrixServiceApi;
    return _networkManager.HTTPService()
        .Post(target, data.ToString(), nullptr, nullptr, headers, false, 0)
        .Then(this, [](const HTTPResponse& response) { return response.Text(); });
}

}  // namespace KIVO::Core::Network
