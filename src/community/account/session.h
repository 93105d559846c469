#pragma once

#include <optional>

#include "community/account/authentication_model.h"
#include "core/authentication/authentication_provider.h"
#include "core/configuration/configuration_manager.h"
#include "core/io/settings_storage.h"
#include "core/network/http_service.h"
#include "core/settings/fixed_settings.h"

namespace KIVO {
class SecureStore;
}

namespace KIVO::KIVOID {

/// The signed-in user's token set, kept in the secure store (and nowhere else) across runs, and renewed with the
/// refresh-token grant. Main thread only.
class Session final : public Core::Authentication::ISession, public Tracked {
public:
    /// Loads the stored token set at once; one that does not parse is deleted. All arguments outlive the session.
    Session(Core::Network::IHTTPService& httpService, const Core::SessionSettings& sessionSettings,
            Core::Configuration::ConfigurationManager& configurationManager, const Core::KivoIdSettings& kivoidSettings,
            Core::IO::ISettingsStorage& settingsStorage, SecureStore& secureStore);

    /// Replaces the whole set. A reply without a refresh token keeps the one held, as the grant allows. Sends no
    /// scope, so that it asks for what was granted; without a refresh token it sends nothing and ends the session.
    Promise<> Refresh() override;
    bool HasActiveSession() const override { return _hasActiveSession; }
    void Clear() override;
    void SetAuthData(const AuthenticationModel& model);
    std::optional<std::string> AccessToken() const override;

private:
    Core::Network::IHTTPService& _httpService;
    const Core::SessionSettings& _sessionSettings;
    Core::Configuration::ConfigurationManager& _configurationManager;
    SecureStore& _secureStore;
    std::optional<AuthenticationModel> _authenticationModel;
    bool _hasActiveSession = false;
    /// Counts `Clear` and `SetAuthData`: a refresh whose reply finds another count drops it, so a logout during a
    /// refresh stays a logout.
    int _generation = 0;
};

}  // namespace KIVO::KIVOID
