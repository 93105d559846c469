#pragma once

#include <functional>
#include <string>

#include "community/account/conversion.h"
#include "community/account/profile_service.h"
#include "community/account/session.h"
#include "core/settings/core_configuration.h"

namespace KIVO::KIVOID {

struct IdTokenExpectations;

/// The app's door to the user's account.
class IKIVOIDService {
public:
    virtual ~IKIVOIDService() = default;
    virtual bool IsAuthenticated() const = 0;
    /// Raised when `IsAuthenticated` changes, and when a code exchange brought a new profile.
    Event<> OnAuthenticationChanged;
    virtual Promise<> Register(bool adult) = 0;
    [[deprecated("Register() is deprecated, please use Register(bool adult) instead.")]] Promise<> Register() {
        return Register(false);
    }
    virtual Promise<> Login(bool adult) = 0;
    [[deprecated("Login() is deprecated, please use Login(bool adult) instead.")]] Promise<> Login() {
        return Login(false);
    }
    virtual Promise<> Logout() = 0;
    virtual Promise<> Upgrade(bool adult) = 0;
    [[deprecated("Upgrade() is deprecated, please use Upgrade(bool adult) instead.")]] Promise<> Upgrade() {
        return Upgrade(false);
    }
    virtual Promise<> EditProfile() = 0;
    /// Resolves in every case; a failure is only logged.
    virtual Promise<> CreateGuestAccount() = 0;
    /// Calls `handler` at once when the start-up initialisation is over, else when it ends.
    virtual void OnInitialized(Owner owner, std::function<void()> handler) = 0;
};

/// What went wrong in an account operation, in words for the log and the user: the check that refused, the account
/// service's own error and description, or the transfer's fault. It holds no token, code, verifier or secret.
std::string DescribeFailure(const std::exception& error);

/// What the account service needs beside the core's services. The secrets come from the app's settings.
struct KIVOIDServiceOptions {
    /// The guest-registration client, distinct from the app's own client id.
    std::string guestClientId, guestClientSecret;
    /// The identity service's base address, for the one-time token.
    std::string identityServiceUrl;
    /// Records a navigation state; may be empty.
    std::function<void(const std::string&)> trackState;
    /// Asks the two-button question of the dialog panel: true for OK.
    std::function<Promise<bool>(const std::string& title, const std::string& content, const std::string& ok,
                                const std::string& cancel)>
        askUser;
    /// Seconds since 1970-01-01 UTC, for the ID token's expiry.
    std::function<int64_t()> now;
};

/// What every account service works with, handed over once; all of it outlives the service.
struct KIVOIDServiceDependencies {
    Core::Network::INetworkManager& networkManager;
    Session& session;
    IProfileService& profileService;
    Core::Configuration::ConfigurationManager& configurationManager;
    const Core::KivoIdSettings& kivoidSettings;
    Core::Authentication::IAuthenticationProvider& authenticationProvider;
    const Core::CoreConfiguration& coreConfiguration;
    const Core::ServicesConfiguration& servicesConfiguration;
};

/// The state, the start-up initialisation and the protocol of the account service: the authorization-code flow with
/// PKCE, the ID-token check, the one-time token and the guest account. A variant supplies the redirect address and the
/// browser step. Main thread only; a later operation's protocol members replace an earlier one's.
class KIVOIDService : public IKIVOIDService, public Tracked {
public:
    static constexpr const char* _liteAccountApi = "api/v1/LiteAccount/auto-register";

    /// All references outlive the service. Runs the start-up initialisation at once.
    KIVOIDService(const KIVOIDServiceDependencies& dependencies, KIVOIDServiceOptions options);

    bool IsAuthenticated() const override { return _isAuthenticated; }
    Promise<> Register(bool adult) override;
    Promise<> Login(bool adult) override;
    Promise<> Logout() override;
    Promise<> Upgrade(bool adult) override;
    Promise<> EditProfile() override;
    Promise<> CreateGuestAccount() override;
    void OnInitialized(Owner owner, std::function<void()> handler) override;

    /// The reply of the latest browser step or guest registration.
    const AuthReply& AuthDictionary() const { return _authDictionary; }
    /// The same as it came; it holds the authorization code and is never logged.
    const std::string& AuthRequestData() const { return _authRequestDataText; }

protected:
    /// Opens the address and settles when the browser step is over, with or without a reply.
    virtual Promise<> PerformBrowserAction(const std::string& url, const std::string& returnUrl) = 0;
    /// Throws `KIVOIDAuthenticationException` when there is none.
    virtual std::string GetRedirectUri() = 0;
    /// "query" or "form_post".
    virtual std::string ResponseMode() const = 0;
    /// Called before each browser step.
    virtual void PrepareBrowserStep() {}
    /// The redirect address of a request that opens no browser (the guest account, answered in its own reply).
    virtual std::string GetRedirectUriWithoutStep() { return GetRedirectUri(); }

    std::string GenerateAuthorizationQuery(const std::string& redirectUri, const std::string& responseMode,
                                           bool doRegister, bool adult);
    static std::string GenerateUpgradeQuery(const std::string& redirectUri, const std::string& token, bool adult);
    std::string GenerateLiteAccountQuery();
    Promise<bool> Authenticate();
    /// The ID-token check; a key id that the held key set lacks has the set fetched again, once.
    Promise<> CheckIdTokenWithKeySet(const std::string& idToken, const IdTokenExpectations& expected);
    Promise<std::string> RequestOneTimeToken();
    Promise<std::string> GetClientCredentials();
    std::shared_ptr<HeaderMap> GenerateClientCredentialsHeaders() const;
    Promise<Json> CreateLiteAccount(const std::string& token);

    Core::Network::IHTTPService& HTTP() { return _networkManager.HTTPService(); }
    bool IsConfigured() const;
    void SetIsAuthenticated(bool authenticated);

    /// Set by the variant from the reply it received.
    AuthReply _authDictionary;
    std::string _authRequestDataText;
    Session& _session;

private:
    Promise<bool> OpenAuthorizationPage(bool doRegister, bool adult);
    Promise<> AskForUpgrade();
    /// A catch-step that logs why `operation` failed and passes the failure on.
    static std::function<void(const std::exception&)> LogFailure(const char* operation);
    std::string ClientId() const;
    std::string UiLocales() const;

    Core::Network::INetworkManager& _networkManager;
    IProfileService& _profileService;
    Core::Configuration::ConfigurationManager& _configurationManager;
    const Core::KivoIdSettings& _kivoidSettings;
    Core::Authentication::IAuthenticationProvider& _authenticationProvider;
    const Core::CoreConfiguration& _coreConfiguration;
    const Core::ServicesConfiguration& _servicesConfiguration;
    KIVOIDServiceOptions _options;
    /// The guest-registration client's id and secret, from the options.
    std::string _clientId, _secret;

    bool _isAuthenticated = false;
    bool isInitialized = false;
    Event<> onInitialized;

    // Of the latest request; the verifier and nonce are spent by the exchange that uses them.
    std::string _codeVerifier, _nonce, _selectedRedirectUri;
};

}  // namespace KIVO::KIVOID
