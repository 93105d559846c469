#pragma once

#include "core/authentication/authentication_provider.h"
#include "core/io/settings_storage.h"
#include "core/network/http_request_config.h"
#include "core/network/http_response.h"

namespace KIVO::KIVOID {

/// Signs the in-house HTTP service's authenticated requests with the session's bearer token, holds the account level
/// that the service compares with a request's, and renews the session once when a request comes back with 401.
class AuthenticationProvider final : public Core::Authentication::IAuthenticationProvider, public Tracked {
public:
    static constexpr const char* AuthorizationLevelStorageKey = "KIVOIDAuthorizationLevel";

    /// Both outlive the provider.
    AuthenticationProvider(Core::Authentication::ISession& session, Core::IO::ISettingsStorage& settingsStorage)
        : _session(session), _settingsStorage(settingsStorage) {}

    int AuthorizationLevel() const override { return _authorizationLevel; }
    void UpdateAuthentication(const Core::Authentication::IUserProfile* userProfile) override;
    void AddAuthentication(Core::Network::HTTPRequestConfig& config) override;
    Promise<> ValidateAuthenticationResponse(const Core::Network::HTTPResponse& response) override;

private:
    Core::Authentication::ISession& _session;
    Core::IO::ISettingsStorage& _settingsStorage;
    int _authorizationLevel = 0;
    /// From the start of a 401's refresh to its end: a burst of 401 replies makes one refresh.
    bool _refeshInProgress = false;
};

}  // namespace KIVO::KIVOID
