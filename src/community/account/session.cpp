#include "community/account/session.h"

#include "base/log.h"
#include "community/account/conversion.h"
#include "engine/host/host.h"

namespace KIVO::KIVOID {

using namespace Core::Network;

Session::Session(IHTTPService& httpService, const Core::SessionSettings& sessionSettings,
                 Core::Configuration::ConfigurationManager& configurationManager, const Core::KivoIdSettings&,
                 Core::IO::ISettingsStorage&, SecureStore& secureStore)
    : _httpService(httpService),
      _sessionSettings(sessionSettings),
      _configurationManager(configurationManager),
      _secureStore(secureStore) {
    const std::optional<std::string> stored = _secureStore.Get(_sessionSettings._authDataStorageKey);
    if (!stored || stored->empty()) return;
    try {
        _authenticationModel = AuthenticationModel::Parse(*stored);
        _hasActiveSession = true;
    } catch (const std::exception&) {
        Log::Warning("The stored session could not be read and was deleted");
        _secureStore.Delete(_sessionSettings._authDataStorageKey);
    }
}

void Session::SetAuthData(const AuthenticationModel& model) {
    _secureStore.Set(_sessionSettings._authDataStorageKey, model.ToJsonText());
    _authenticationModel = model;
    _hasActiveSession = true;
    ++_generation;
}

void Session::Clear() {
    _authenticationModel.reset();
    _secureStore.Delete(_sessionSettings._authDataStorageKey);
    _hasActiveSession = false;
    ++_generation;
}

std::optional<std::string> Session::AccessToken() const {
    if (!_authenticationModel) return std::nullopt;
    return _authenticationModel->AccessToken;
}

Promise<> Session::Refresh() {
    if (!_authenticationModel) return Promise<>::Rejected(std::runtime_error("There is no session to refresh"));
    if (_authenticationModel->RefreshToken.empty()) {
        // The provider gave no refresh token (one that grants no offline access): nothing can renew this session.
        Log::Info("Clearing session...");
        Clear();
        return Promise<>::Rejected(std::runtime_error("The session holds no refresh token to renew it with"));
    }
    const auto& configuration = _configurationManager.applicationConfiguration;
    const std::string clientId = configuration ? configuration->Clientid().value_or("") : "";
    const std::string body = QueryBuilder()
                                 .Add("client_id", clientId)
                                 .Add("grant_type", "refresh_token")
                                 .Add("refresh_token", _authenticationModel->RefreshToken)
                                 .Body();
    // No scope: a refresh without one asks for what was granted (RFC 6749, 6), whereas the configured scope can ask
    // for more than a provider granted (offline access, say) and be refused for it.
    auto headers = std::make_shared<HeaderMap>();
    headers->Set("Content-Type", "application/x-www-form-urlencoded");
    const std::string tokenEndpoint =
        _configurationManager.openIDConfiguration ? _configurationManager.openIDConfiguration->TokenEndpoint : "";
    const int generation = _generation;
    const std::string heldRefreshToken = _authenticationModel->RefreshToken;
    return _httpService.Post(tokenEndpoint, body, nullptr, nullptr, headers, false, 0)
        .Then(this,
              [this, generation, heldRefreshToken](const HTTPResponse& response) {
                  if (generation != _generation) throw std::runtime_error("The session ended during the refresh");
                  AuthenticationModel model = AuthenticationModel::Parse(response.Text());
                  if (model.RefreshToken.empty()) model.RefreshToken = heldRefreshToken;
                  SetAuthData(model);
                  Log::Info("Auth data was set");
              })
        .Catch(this, [this, generation](const std::exception&) {
            if (generation == _generation) {
                Log::Info("Clearing session...");
                Clear();
            }
            throw;
        });
}

}  // namespace KIVO::KIVOID
