/*
 * Keeps the account level, adds the bearer header to requests and judges their replies. A 401
 * starts a session refresh whose outcome settles the returned promise, any other status from 400
 * up rejects, and the rest resolve.
 */
#include "community/account/authentication_provider.h"

#include "base/log.h"

namespace KIVO::KIVOID {

void AuthenticationProvider::UpdateAuthentication(const Core::Authentication::IUserProfile* userProfile) {
    if (userProfile) {
        _authorizationLevel = userProfile->AccountLevel();
        _settingsStorage.SetInt(AuthorizationLevelStorageKey, _authorizationLevel);
        return;
    }
    // Without a profile, an active session takes back the level last stored: after a stored 20 it
    // is 20 again, while no session gives 0.
    _authorizationLevel = _session.HasActiveSession() ? _settingsStorage.GetInt(AuthorizationLevelStorageKey) : 0;
}

void AuthenticationProvider::AddAuthentication(Core::Network::HTTPRequestConfig& config) {
    if (!config.Headers) config.Headers = std::make_shared<HeaderMap>();
    config.Headers->Set("Authorization", "Bearer " + _session.AccessToken().value_or(""));
}

Promise<> AuthenticationProvider::ValidateAuthenticationResponse(const Core::Network::HTTPResponse& response) {
    if (response.Status() == 401) {
        if (_refeshInProgress) return Promise<>::Rejected(std::runtime_error("Refresh in progress"));
        _refeshInProgress = true;
        return _session.Refresh()
            .Then(this, [this] { _refeshInProgress = false; })
            .Catch(this, [this](const std::exception&) {
                // Cleared before the event is raised, so a handler whose request gets another 401
                // can start a new refresh.
                _refeshInProgress = false;
                Log::Info("Refresh unsuccessful, notifying unauthorized");
                ReceivedUnauthorized.Raise();
                throw;
            });
    }
    if (response.Status() >= 400) return Promise<>::Rejected(std::runtime_error("Request was unsuccessful"));
    return Promise<>::Resolved();
}

}  // namespace KIVO::KIVOID
