/*
 * Runs sign-in, sign-up, upgrade, profile editing, sign-out and guest registration as promise
 * chains. For a sign-in, the query generator leaves the verifier, nonce and redirect address in
 * members, the browser step fills `_authDictionary`, and Authenticate spends them: it trades the
 * code for tokens, has the ID token checked, stores the tokens, downloads the profile and judges
 * its authorization level. The guest flow fills the same members from a direct reply and ends in
 * Authenticate as well, whereas an upgrade refreshes the existing session instead. Because these
 * members are shared, a second operation started before the first has finished overwrites what the
 * first still needs.
 */
#include "community/account/kivoid_service.h"

#include <chrono>

#include "base/crypto.h"
#include "base/json.h"
#include "base/log.h"
#include "community/account/id_token_check.h"
#include "core/localization/localization_manager.h"
#include "core/network/http_response.h"

namespace KIVO::KIVOID {

using namespace Core::Network;
using Core::Authentication::IUserProfile;

namespace {

constexpr const char* NOT_CONFIGURED = "KIVOID is not configured";
constexpr const char* NOT_LOGGED_IN = "Current user not logged in and therefore cannot have a play account";

std::shared_ptr<HeaderMap> FormHeaders() {
    auto headers = std::make_shared<HeaderMap>();
    headers->Set("Content-Type", "application/x-www-form-urlencoded");
    return headers;
}

/// A text from the account service made fit for one log line and a dialog: control characters become spaces and a
/// long text is cut.
std::string Printable(std::string text) {
    for (char& c : text) {
        // Where `char` is signed, the bytes of a UTF-8 character are negative and would pass as
        // less than 0x20; the cast keeps them from being blanked.
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    }
    constexpr size_t MOST = 300;
    // The limit counts bytes: a text of 300 stays whole, and one of 301 becomes its first 300
    // bytes plus three dots.
    if (text.size() > MOST) text = text.substr(0, MOST) + "...";
    return text;
}

/// Why a browser step brought no code: the account service's own "error" and "error_description", or no answer.
std::string WhyNoCode(const AuthReply& reply) {
    const auto error = reply.find("error");
    if (error == reply.end()) return "The sign-in page closed without an answer from the account service";
    // Unescaping comes before Printable because it can bring control characters forth: "%0A" turns
    // into a line break, which Printable then makes a space.
    std::string text = "The account service refused the sign-in: " + Printable(FormUnescape(error->second));
    if (const auto description = reply.find("error_description"); description != reply.end()) {
        const std::string said = Printable(FormUnescape(description->second));
        text += " (" + said + ")";
        // The app always asks for the account choice; a service without it refuses every sign-in.
        if (said.find("prompt") != std::string::npos) {
            text +=
                ". The app asks it to let the user choose the account (prompt=select_account), which it does not "
                "offer";
        }
    }
    return text;
}

/// The guest flow's reply values are texts of a JSON object; anything else is left out.
void CopyTextMember(const Json& reply, const char* name, AuthReply& into) {
    const Json member = reply[name];
    if (member.IsString()) into[name] = member.AsString();
}

}  // namespace

// A network failure is described from its response, anything else from its own message. The chains
// here throw `std::runtime_error("")` when the level is not enough, and that empty message becomes
// "The account was not accepted".
std::string DescribeFailure(const std::exception& error) {
    if (const auto* network = dynamic_cast<const CoreNetworkException*>(&error)) {
        const HTTPResponse& response = network->Response();
        if (response.Status() == 0) return Printable("The account service could not be reached: " + response.Error());
        std::string text = "The account service answered " + std::to_string(response.Status());
        // An OAuth error reply names the fault; its body holds no secret of the request.
        try {
            // A body that does not parse leaves the text at the bare status. Status 400 with
            // {"error":"invalid_grant"} gives "The account service answered 400: invalid_grant".
            const Json reply = Json::Parse(response.Text());
            if (reply["error"].IsString()) text += ": " + reply["error"].AsString();
            if (reply["error_description"].IsString()) text += " (" + reply["error_description"].AsString() + ")";
        } catch (const std::exception&) {
        }
        return Printable(text);
    }
    const std::string message = error.what();
    return message.empty() ? "The account was not accepted" : Printable(message);
}

// Members are initialised in the order of their declaration, not of this list. `_options` is
// declared before `_clientId` and `_secret`, so these two read the options after they were moved
// in; the declarations must keep that order.
KIVOIDService::KIVOIDService(const KIVOIDServiceDependencies& dependencies, KIVOIDServiceOptions options)
    : _session(dependencies.session),
      _networkManager(dependencies.networkManager),
      _profileService(dependencies.profileService),
      _configurationManager(dependencies.configurationManager),
      _kivoidSettings(dependencies.kivoidSettings),
      _authenticationProvider(dependencies.authenticationProvider),
      _coreConfiguration(dependencies.coreConfiguration),
      _servicesConfiguration(dependencies.servicesConfiguration),
      _options(std::move(options)),
      _clientId(_options.guestClientId),
      _secret(_options.guestClientSecret) {
    // Authenticate calls the clock without testing it, so an empty one is replaced here. The other
    // two callbacks may stay empty and are tested where they are used.
    if (!_options.now) {
        _options.now = [] {
            return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
                .count();
        };
    }
    // A session whose renewal failed has been cleared: the user is signed out, and whoever shows it follows.
    _authenticationProvider.ReceivedUnauthorized.Subscribe(this, [this] {
        Log::Info("The session could not be renewed; signing out");
        SetIsAuthenticated(false);
        // SetIsAuthenticated returns early when the flag is already false, as it is for a stored
        // session whose level was refused. These two steps therefore run here in their own right.
        _profileService.Clear();
        _authenticationProvider.UpdateAuthentication(nullptr);
    });
    // The flag is set before the event is raised, so a handler that calls OnInitialized again is
    // served at once instead of subscribing to an event about to be cleared. Clearing drops the
    // handlers, which are needed only once.
    const auto finish = [this] {
        isInitialized = true;
        onInitialized.Raise();
        onInitialized.Clear();
    };
    if (!_session.HasActiveSession()) {
        finish();
        return;
    }
    _profileService.Download()
        .Then(this,
              [this, finish](const std::shared_ptr<IUserProfile>& profile) {
                  // The provider gets the profile before its level is read, since the decision
                  // below is about this profile. A level that is refused leaves the stored session
                  // in place but the user not signed in.
                  _authenticationProvider.UpdateAuthentication(profile.get());
                  if (_authenticationProvider.AuthorizationLevel() == 20 || _kivoidSettings.allowGuestAccount) {
                      SetIsAuthenticated(true);
                  }
                  finish();
              })
        .Catch(this, [finish](const std::exception& error) {
            Log::Info(std::string("Could not fetch user profile: ") + error.what());
            // A failed download still ends the initialisation, otherwise those waiting in
            // OnInitialized would never be called. The user simply counts as not signed in.
            finish();
        });
}

void KIVOIDService::OnInitialized(Owner owner, std::function<void()> handler) {
    if (isInitialized) return handler();
    onInitialized.Subscribe(std::move(owner), std::move(handler));
}

bool KIVOIDService::IsConfigured() const {
    return _servicesConfiguration.useLoginService && !_coreConfiguration.OfflineMode();
}

void KIVOIDService::SetIsAuthenticated(bool authenticated) {
    // Setting the same value again raises no event and clears nothing, so callers that must clear
    // a session regardless of the flag do it themselves.
    if (authenticated == _isAuthenticated) return;
    _isAuthenticated = authenticated;
    if (!authenticated) {
        _session.Clear();
        _profileService.Clear();
        _authenticationProvider.UpdateAuthentication(nullptr);
    }
    // Raised last, so that subscribers find the session, the profile and the provider already
    // cleared on a sign-out.
    OnAuthenticationChanged.Raise();
}

std::string KIVOIDService::ClientId() const {
    const auto& configuration = _configurationManager.applicationConfiguration;
    return configuration ? configuration->Clientid().value_or("") : "";
}

std::string KIVOIDService::UiLocales() const {
    const auto& manager = Core::LocalizationManager::Instance();
    return manager ? manager->CurrentLocale().SiteCoreLocale() : "en-US";
}

Promise<bool> KIVOIDService::OpenAuthorizationPage(bool doRegister, bool adult) {
    // Try turns an exception thrown in the lambda into a rejection, so callers have one path for
    // failures. The capture by reference holds only because the lambda runs before this function
    // returns; the later step captures `this` alone.
    return Promise<>::Try([&] {
               const auto& openId = _configurationManager.openIDConfiguration;
               if (!openId) throw KIVOIDAuthenticationException("There is no OpenID configuration");
               const std::string redirect = GetRedirectUri();
               const std::string url = openId->AuthorizationEndpoint +
                                       GenerateAuthorizationQuery(redirect, ResponseMode(), doRegister, adult);
               // Comes after the address is built, so a missing configuration or an unsupported
               // challenge method fails before the browser step is prepared.
               PrepareBrowserStep();
               return PerformBrowserAction(url, redirect);
           })
        .Then(this, [this] { return Authenticate(); });
}

Promise<> KIVOIDService::Register(bool adult) {
    if (!IsConfigured()) return Promise<>::Rejected(std::runtime_error(NOT_CONFIGURED));
    if (_options.trackState) _options.trackState("veltrixservices:signup");
    return OpenAuthorizationPage(true, adult)
        .Then(this,
              [](bool accepted) {
                  // Authenticate has already marked an accepted user as signed in. A refused level
                  // becomes a failure here, without the offer to upgrade that Login makes.
                  if (!accepted) throw std::runtime_error("");
              })
        .Catch(this, LogFailure("Sign-up"));
}

Promise<> KIVOIDService::Login(bool adult) {
    if (!IsConfigured()) return Promise<>::Rejected(std::runtime_error(NOT_CONFIGURED));
    if (_options.trackState) _options.trackState("veltrixservices:login");
    return OpenAuthorizationPage(false, adult)
        .Then(this,
              [this](bool accepted) -> Promise<> {
                  Log::Info("auth level = " + std::to_string(_authenticationProvider.AuthorizationLevel()));
                  // Not accepted means that the exchange worked but the level was too low. The
                  // session is stored by then, which is what lets Upgrade go on from here.
                  if (!accepted) return AskForUpgrade();
                  SetIsAuthenticated(true);
                  return Promise<>::Resolved();
              })
        .Catch(this, LogFailure("Login"));
}

// Without a dialog, or when the user declines, the refused session is dropped through Logout.
// Login then still resolves, so a caller has to look at IsAuthenticated to learn whether anyone is
// signed in.
Promise<> KIVOIDService::AskForUpgrade() {
    if (!_options.askUser) return Logout();
    return _options.askUser("Upgrade required", "Your account needs to be upgraded.", "Upgrade", "Logout")
        .Then(this, [this](bool upgrade) { return upgrade ? Upgrade(false) : Logout(); });
}

Promise<> KIVOIDService::Logout() {
    if (!IsConfigured()) return Promise<>::Rejected(std::runtime_error(NOT_CONFIGURED));
    if (_isAuthenticated) {
        SetIsAuthenticated(false);
    } else if (_session.HasActiveSession()) {
        // A token set stored for an account refused for its level goes as well: logging out leaves nothing behind.
        _session.Clear();
        _profileService.Clear();
        _authenticationProvider.UpdateAuthentication(nullptr);
    }
    return Promise<>::Resolved();
}

// Sends the same kind of query as a sign-in, but to the account page, and exchanges no code
// afterwards. The profile is downloaded again whether or not the page sent a reply, and
// OnAuthenticationChanged is not raised here.
Promise<> KIVOIDService::EditProfile() {
    if (!IsConfigured()) return Promise<>::Rejected(std::runtime_error(NOT_CONFIGURED));
    return Promise<>::Try([&] {
               const auto& pages = _configurationManager.urlConfiguration;
               if (!pages) throw KIVOIDAuthenticationException("There is no URL configuration");
               const std::string redirect = GetRedirectUri();
               const std::string url =
                   pages->EditAccountPage + GenerateAuthorizationQuery(redirect, ResponseMode(), false, false);
               PrepareBrowserStep();
               return PerformBrowserAction(url, redirect);
           })
        .Then(this, [this] { return _profileService.Download(); })
        .Then(this,
              [this](const std::shared_ptr<IUserProfile>& profile) {
                  _authenticationProvider.UpdateAuthentication(profile.get());
              })
        .Catch(this, LogFailure("Profile editing"));
}

Promise<> KIVOIDService::Upgrade(bool adult) {
    if (!IsConfigured()) return Promise<>::Rejected(std::runtime_error(NOT_CONFIGURED));
    if (!_session.HasActiveSession()) return Promise<>::Rejected(KIVOIDAuthenticationException(NOT_LOGGED_IN));
    // A level above 10 needs no upgrade: a signed-in user at 20 gets a resolved promise and no
    // page opens. The same level without the signed-in flag is rejected, while level 10 goes on.
    if (_authenticationProvider.AuthorizationLevel() > 10) {
        if (_isAuthenticated) return Promise<>::Resolved();
        return Promise<>::Rejected(KIVOIDAuthenticationException(NOT_LOGGED_IN));
    }
    // The later steps run after this function has returned, so the address lives in a shared
    // string that they hold by value. It is fetched first, so that having none fails before a
    // one-time token is issued.
    const auto redirect = std::make_shared<std::string>();
    return Promise<>::Try([&] { *redirect = GetRedirectUri(); })
        .Then(this, [this] { return RequestOneTimeToken(); })
        .Then(this,
              [this, redirect, adult](const std::string& token) {
                  Log::Info("RequestOneTimeToken");
                  const auto& pages = _configurationManager.urlConfiguration;
                  if (!pages) throw KIVOIDAuthenticationException("There is no URL configuration");
                  PrepareBrowserStep();
                  return PerformBrowserAction(pages->UpgradeAccountPage + GenerateUpgradeQuery(*redirect, token, adult),
                                              *redirect);
              })
        .Then(this,
              [this] {
                  Log::Info("_session.Refresh");
                  // The stored tokens date from before the upgrade, so they are renewed before the
                  // profile is downloaded with them.
                  return _session.Refresh();
              })
        .Then(this,
              [this] {
                  Log::Info("_profileService.Download");
                  return _profileService.Download();
              })
        .Then(this,
              [this](const std::shared_ptr<IUserProfile>& profile) {
                  Log::Info("_authenticationProvider.UpdateAuthentication");
                  _authenticationProvider.UpdateAuthentication(profile.get());
                  Log::Info("AUTH LEVEL = " + std::to_string(_authenticationProvider.AuthorizationLevel()));
                  // The browser step may end without a reply, so only the new level tells whether
                  // the upgrade took place. Unlike a sign-in, this test does not take
                  // `allowGuestAccount` into account.
                  if (_authenticationProvider.AuthorizationLevel() != 20) throw std::runtime_error("");
                  SetIsAuthenticated(true);
              })
        .Catch(this, LogFailure("Upgrade"));
}

// Besides building the text it replaces the verifier, nonce and redirect address that the coming
// exchange will use. Calling it again before that exchange makes the earlier query's reply
// unusable.
std::string KIVOIDService::GenerateAuthorizationQuery(const std::string& redirectUri, const std::string& responseMode,
                                                      bool doRegister, bool adult) {
    _selectedRedirectUri = redirectUri;
    _codeVerifier = RandomUrlToken();
    const auto& openId = _configurationManager.openIDConfiguration;
    const auto supports = [&](const char* method) {
        return openId && std::ranges::find(openId->CodeChallengeMethodsSupported, method) !=
                             openId->CodeChallengeMethodsSupported.end();
    };
    std::string method, challenge;
    // S256 is preferred because it sends only a hash of the verifier; with "plain" the challenge
    // is the verifier itself. Without an OpenID configuration neither counts as supported and the
    // query is refused.
    if (supports("S256")) {
        method = "S256";
        challenge = S256Challenge(_codeVerifier);
    } else if (supports("plain")) {
        method = "plain";
        challenge = _codeVerifier;
    } else {
        throw KIVOIDAuthenticationException("Unsupported endpoint authentication method");
    }
    _nonce = RandomUrlToken();
    // The nonce is no secret: it travels in the address and comes back in the ID token.
    Log::Info("Generated nounce: " + _nonce);

    QueryBuilder query;
    query.Add("code_challenge_method", method)
        .Add("code_challenge", challenge)
        .Add("scope", _kivoidSettings._scope)
        .Add("response_type", "code")
        .Add("client_id", ClientId())
        .Add("redirect_uri", redirectUri)
        .Add("response_mode", responseMode)
        .Add("nonce", _nonce)
        .Add("prompt", "select_account")
        .Add("appContext", "true")
        .Add("ui_locales", UiLocales())
        .Add("adultexperience", adult ? "true" : "false");
    // A child's registration carries both "childsignupexperience=FULL" and
    // "acr_values=flow:registerchild"; an adult's carries only "acr_values=flow:register". A
    // child's plain login still has the first of these.
    if (!adult) query.Add("childsignupexperience", "FULL");
    if (doRegister) query.Add("acr_values", adult ? "flow:register" : "flow:registerchild");
    query.Add("HideCloseButton", "true");
    return query.Text();
}

// The text starts with "&", so the page address it is appended to must already hold a query. The
// return address is escaped to keep its own "&" and "?" from splitting that query. The token
// stands behind "#", a part that browsers do not send to the server in the page request.
std::string KIVOIDService::GenerateUpgradeQuery(const std::string& redirectUri, const std::string& token, bool adult) {
    return std::string(adult ? "&adultexperience=true&HideCloseButton=true&appContext=true&returnUrl="
                             : "&adultexperience=false&HideCloseButton=true&appContext=true&returnUrl=") +
           FormEscape(redirectUri) + "#" + token;
}

// Fills the same members as the browser query, which lets Authenticate finish the guest flow
// unchanged. The redirect address is kept because the code exchange has to repeat the one given
// here.
std::string KIVOIDService::GenerateLiteAccountQuery() {
    _selectedRedirectUri = GetRedirectUriWithoutStep();
    _nonce = RandomUrlToken();
    const std::string state = RandomUrlToken();
    _codeVerifier = RandomUrlToken();
    return QueryBuilder()
        .Add("client_id", ClientId())
        .Add("redirect_uri", _selectedRedirectUri)
        .Add("response_type", "code")
        .Add("scope", _kivoidSettings._scope)
        .Add("state", state)
        .Add("nonce", _nonce)
        .Add("code_challenge_method", "S256")
        .Add("code_challenge", S256Challenge(_codeVerifier))
        .Add("ui_locales", UiLocales())
        .Text();
}

Promise<bool> KIVOIDService::Authenticate() {
    const auto code = _authDictionary.find("code");
    // A reply that holds an "error" is refused even if it also brings a code.
    if (code == _authDictionary.end() || code->second.empty() || _authDictionary.contains("error")) {
        return Promise<bool>::Rejected(KIVOIDAuthenticationException(WhyNoCode(_authDictionary)));
    }
    const auto& openId = _configurationManager.openIDConfiguration;
    if (!openId) return Promise<bool>::Rejected(KIVOIDAuthenticationException("There is no OpenID configuration"));
    // The code is still in the form encoding in which it came, which is what the body needs.
    const std::string body =
        "grant_type=authorization_code&code=" + code->second + "&client_id=" + FormEscape(ClientId()) +
        "&redirect_uri=" + FormEscape(_selectedRedirectUri) + "&code_verifier=" + std::exchange(_codeVerifier, {});
    // Erased only after the body is built, since `code` is an iterator into this dictionary. A
    // second call then finds no code and is refused instead of sending a spent one.
    _authDictionary.erase(code);
    // Taking the nonce out leaves the member empty, and CheckIdToken refuses an empty expectation,
    // so one nonce serves one exchange. The copy also keeps a later request from changing what
    // this one expects. The time is that of the exchange's start.
    const IdTokenExpectations expected{openId->Issuer, ClientId(), std::exchange(_nonce, {}), _options.now()};
    return HTTP()
        .Post(openId->TokenEndpoint, body, nullptr, nullptr, FormHeaders(), false, 0)
        .Then(this,
              [this, expected](const HTTPResponse& response) {
                  auto model = std::make_shared<const AuthenticationModel>(AuthenticationModel::Parse(response.Text()));
                  return CheckIdTokenWithKeySet(model->IDToken, expected).Then(this, [this, model] {
                      // The tokens are stored only after the ID token has passed, so a refused one
                      // never reaches the session. The download follows because it is for the
                      // account just stored.
                      _session.SetAuthData(*model);
                      return _profileService.Download();
                  });
              })
        .Then(this, [this](const std::shared_ptr<IUserProfile>& profile) {
            _authenticationProvider.UpdateAuthentication(profile.get());
            // Tells subscribers of the new profile even if the flag does not change. On a first
            // sign-in SetIsAuthenticated raises the event a second time, and during this first one
            // IsAuthenticated is still false.
            OnAuthenticationChanged.Raise();
            if (_authenticationProvider.AuthorizationLevel() == 20 || _kivoidSettings.allowGuestAccount) {
                Log::Info("Authenticate successssssssss");
                SetIsAuthenticated(true);
                return true;
            }
            Log::Info("Authenticate rejected");
            // The session stays stored on a refusal; Login relies on that for the upgrade, and
            // Logout clears it.
            return false;
        });
}

Promise<> KIVOIDService::CheckIdTokenWithKeySet(const std::string& idToken, const IdTokenExpectations& expected) {
    // Captured by value, since the check may run again after this function has returned.
    const auto check = [this, idToken, expected] {
        const auto& keys = _configurationManager.jWKSConfiguration;
        // A missing key set is passed as an empty one, which CheckIdToken refuses with its general
        // exception, so this case does not fetch the set again. The temporary lives until the call
        // ends, long enough for the key reference taken from it.
        CheckIdToken(idToken, keys ? *keys : Core::Configuration::JWKSConfiguration{}, expected);
    };
    // A provider that rotated its signing keys signs with a key that the held set has not seen yet: fetch the set
    // once more. A key id that the fresh set lacks as well is refused.
    return Promise<>::Try(check).Catch<UnknownKeyIdException>(this, [this, check](const UnknownKeyIdException&) {
        Log::Info("The ID token names a key that the held key set lacks; fetching the key set again");
        // This second check is chained behind the catch-step, so another unknown key id rejects
        // the promise instead of starting a further fetch.
        return _configurationManager.RefetchKeySet().Then(this, check);
    });
}

std::function<void(const std::exception&)> KIVOIDService::LogFailure(const char* operation) {
    return [operation](const std::exception& error) {
        Log::Warning(std::string(operation) + " failed: " + DescribeFailure(error));
        // A bare `throw` passes on the exception being handled with its type intact. It needs an
        // active exception, so this function may only be called from within a catch block;
        // elsewhere it would end the program.
        throw;
    };
}

Promise<std::string> KIVOIDService::RequestOneTimeToken() {
    // Never cached: the token is good for one page only.
    return HTTP()
        .Get(_options.identityServiceUrl + "/api/v1/onetimetoken/issue", nullptr, nullptr, true, 0, false)
        .Then(this, [](const HTTPResponse& response) {
            const Json reply = Json::Parse(response.Text());
            // Rejecting here stops Upgrade before it opens a page with no usable token.
            if (!reply["ott"].IsString()) throw KIVOIDAuthenticationException("The reply carries no one-time token");
            return reply["ott"].AsString();
        });
}

std::shared_ptr<HeaderMap> KIVOIDService::GenerateClientCredentialsHeaders() const {
    // Escaping keeps the joining colon unambiguous: an id of "a:b" is written "a%3Ab", so the
    // first colon in the decoded text is the separator.
    auto headers = std::make_shared<HeaderMap>();
    // Both parts form-encoded before joining, as the token endpoint's basic scheme asks; a GUID and hex digits stay.
    headers->Set("Authorization", "Basic " + ToBase64(FormEscape(_clientId) + ":" + FormEscape(_secret)));
    headers->Set("Content-Type", "application/x-www-form-urlencoded");
    return headers;
}

// This token stands for the guest-registration client, not for a user, so it goes straight to
// CreateLiteAccount and is never put into the session.
Promise<std::string> KIVOIDService::GetClientCredentials() {
    const auto& openId = _configurationManager.openIDConfiguration;
    if (!openId) {
        return Promise<std::string>::Rejected(KIVOIDAuthenticationException("There is no OpenID configuration"));
    }
    return HTTP()
        .Post(openId->TokenEndpoint, std::string("grant_type=client_credentials&scope=backend-registration"), nullptr,
              nullptr, GenerateClientCredentialsHeaders(), false, 0)
        .Then(this, [](const HTTPResponse& response) {
            const Json reply = Json::Parse(response.Text());
            if (!reply["access_token"].IsString()) throw KIVOIDAuthenticationException("The reply carries no token");
            return reply["access_token"].AsString();
        });
}

Promise<Json> KIVOIDService::CreateLiteAccount(const std::string& token) {
    return Promise<std::string>::Try([this] {
               const auto& openId = _configurationManager.openIDConfiguration;
               if (!openId) throw KIVOIDAuthenticationException("There is no OpenID configuration");
               // Exactly one "/" between the issuer and the path, whether the issuer ends in one or not.
               std::string issuer = openId->Issuer;
               while (!issuer.empty() && issuer.back() == '/') issuer.pop_back();
               // Generating the query here also sets the verifier and nonce, so nothing that
               // replaces them may run between this request and Authenticate.
               return issuer + "/" + _liteAccountApi + GenerateLiteAccountQuery();
           })
        .Then(this,
              [this, token](const std::string& uri) {
                  auto headers = std::make_shared<HeaderMap>();
                  headers->Set("Authorization", "Bearer " + token);
                  return HTTP().Post(uri, std::nullopt, nullptr, nullptr, headers, false, 0);
              })
        .Then(this, [](const HTTPResponse& response) {
            Json reply = Json::Parse(response.Text());
            if (!reply.IsObject()) throw KIVOIDAuthenticationException("The guest registration's reply is no object");
            return reply;
        });
}

Promise<> KIVOIDService::CreateGuestAccount() {
    return GetClientCredentials()
        .Then(this, [this](const std::string& token) { return CreateLiteAccount(token); })
        .Then(this,
              [this](const Json& reply) {
                  // Members missing from the reply are not written, so leftovers of an earlier
                  // browser step must go first; an old "error", for one, would make Authenticate
                  // refuse a good code.
                  _authDictionary.clear();
                  for (const char* name : {"code", "scope", "state", "session_state"}) {
                      CopyTextMember(reply, name, _authDictionary);
                  }
                  return Authenticate();
              })
        .Then(this,
              [](bool accepted) {
                  if (!accepted) throw std::runtime_error("The guest account was not accepted");
              })
        .Catch(this, [](const std::exception& error) {
            // Nothing is thrown again here, so the chain resolves even after a failure. Callers
            // learn the outcome from IsAuthenticated.
            Log::Warning(std::string("The guest account could not be made: ") + error.what());
        });
}

}  // namespace KIVO::KIVOID
