#include "core/app_state/app_state_service.h"

#include <ctime>

#include "base/strings.h"
#include "core/authentication/authentication_provider.h"
#include "core/configuration/configuration_manager.h"
#include "core/network/network_manager.h"
#include "core/utilities/json_models.h"

namespace KIVO::Core::AppState {
namespace {

std::string DateText(double secondsSinceEpoch) {
    const auto seconds = static_cast<std::time_t>(secondsSinceEpoch);
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &parts);
    return text;
}

}  // namespace

void AppStateModel::AfterRead() {
    Content = Json::Object({{"content", _content}});
    CreationDate = DateText(CreatedAt);
    ModificationDate = DateText(UpdatedAt);
}

AppStateService::AppStateService(Network::INetworkManager& networkManager, Authentication::ISession* session,
                                 Configuration::ConfigurationManager& configurationManager,
                                 std::string appStateEndpoint)
    : _appStateEndpoint(std::move(appStateEndpoint)),
      _networkManager(networkManager),
      _session(session),
      _configurationManager(configurationManager) {}

std::string AppStateService::Experience() const {
    return ToLowerAscii(_configurationManager.applicationConfiguration->Experience());
}

Network::Headers AppStateService::GenerateHeaders() const {
    auto headers = std::make_shared<HeaderMap>();
    headers->Set("Content-Type", "application/json");
    headers->Set("Accept", "application/json");
    const auto token = _session ? _session->AccessToken() : std::nullopt;
    headers->Set("Authorization", "Bearer " + token.value_or(""));
    return headers;
}

Promise<bool> AppStateService::UpdateState(const std::string& stateName, const Json& json) {
    const Json body =
        Json::Object({{"experience", Experience()}, {"stateType", ToLowerAscii(stateName)}, {"content", json}});
    return _networkManager.HTTPService()
        .Post(_appStateEndpoint + _getPostState, body.ToString(), nullptr, nullptr, GenerateHeaders(), true, 10)
        .Then(this, [](const Network::HTTPResponse&) { return true; })
        .Catch(this, [](const std::exception&) { return false; });
}

Promise<std::optional<AppStateModel>> AppStateService::DownloadState(const std::string& stateName) {
    auto params = std::make_shared<StringMap>();
    params->Set("experience", Experience());
    params->Set("stateType", ToLowerAscii(stateName));
    return _networkManager.HTTPService()
        .Get(_appStateEndpoint + _getPostState, params, GenerateHeaders(), true, 10, true)
        .Then(this,
              [](const Network::HTTPResponse& response) -> std::optional<AppStateModel> {
                  const Json data = Json::Parse(response.Text())["data"];
                  if (!data.IsObject()) throw JsonException("The answer holds no data");
                  return JSON::ContractResolvers::PrivateSettersContractResolver::Read<AppStateModel>(data.ToString());
              })
        .Catch(this, [](const std::exception&) -> std::optional<AppStateModel> { return std::nullopt; });
}

Promise<std::optional<std::vector<AppStateModel>>> AppStateService::DownloadFriendsState(const std::string& stateName,
                                                                                         const std::string& friendId) {
    auto params = std::make_shared<StringMap>();
    params->Set("experience", Experience());
    params->Set("stateType", ToLowerAscii(stateName));
    if (!friendId.empty()) params->Set("userId", friendId);
    using States = std::optional<std::vector<AppStateModel>>;
    return _networkManager.HTTPService()
        .Get(_appStateEndpoint + _getPostState + _friends, params, GenerateHeaders(), true, 10, true)
        .Then(this,
              [](const Network::HTTPResponse& response) -> States {
                  const Json data = Json::Parse(response.Text())["data"];
                  if (!data.IsArray()) throw JsonException("The answer holds no data");
                  return JSON::ContractResolvers::PrivateSettersContractResolver::Read<std::vector<AppStateModel>>(
                      data.ToString());
              })
        .Catch(this, [](const std::exception&) -> States { return std::nullopt; });
}

}  // namespace KIVO::Core::AppState
