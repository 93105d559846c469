#pragma once

// The core's account-facing interfaces, declared here as the account code expects them until the core library
// publishes its own headers; then this file gives way to those and nothing else changes.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/event.h"
#include "base/lifetime.h"
#include "base/ordered_map.h"
#include "base/promise.h"
#include "core/configuration/application_configuration.h"
#include "core/network/http_request_config.h"
#include "core/network/http_response.h"

namespace KIVO {
class Texture;
class MultipartForm;
}  // namespace KIVO

namespace KIVO::Core::Authentication {

/// The signed-in user as the account service knows them.
class IUserProfile {
public:
    virtual ~IUserProfile() = default;
    virtual std::string DisplayName() const = 0;
    virtual std::string Username() const = 0;
    /// 20 with a verified e-mail address, else 10.
    virtual int AccountLevel() const = 0;
    virtual std::string UserID() const = 0;
    virtual std::shared_ptr<Texture> Avatar() const = 0;
    virtual void SetAvatar(std::shared_ptr<Texture> avatar) = 0;
};

/// The signed-in user's token set, kept across runs.
class ISession {
public:
    virtual ~ISession() = default;
    virtual Promise<> Refresh() = 0;
    virtual bool HasActiveSession() const = 0;
    virtual void Clear() = 0;
    /// Absent when nobody is signed in.
    virtual std::optional<std::string> AccessToken() const = 0;
};

/// Signs authenticated requests, holds the level that the HTTP service compares with a request's, and renews the
/// session once after a 401.
class IAuthenticationProvider {
public:
    virtual ~IAuthenticationProvider() = default;
    virtual int AuthorizationLevel() const = 0;
    /// `userProfile` may be null.
    virtual void UpdateAuthentication(const IUserProfile* userProfile) = 0;
    virtual void AddAuthentication(Network::HTTPRequestConfig& config) = 0;
    virtual Promise<> ValidateAuthenticationResponse(const Network::HTTPResponse& response) = 0;
    /// Raised when a refresh fails.
    Event<> ReceivedUnauthorized;
};

}  // namespace KIVO::Core::Authentication

namespace KIVO::Core::Network {

using Headers = std::shared_ptr<HeaderMap>;
using Params = std::shared_ptr<StringMap>;

/// Every promise settles on the main thread; every failure is a `CoreNetworkException`.
class IHTTPService {
public:
    virtual ~IHTTPService() = default;
    virtual Promise<HTTPResponse> Get(const std::string& uri, Params params, Headers headers, bool authenticate,
                                      int requiredAuthorizationLevel, bool cache) = 0;
    virtual Promise<HTTPResponse> Post(const std::string& uri, std::optional<std::string> data,
                                       std::shared_ptr<const MultipartForm> form, Params params, Headers headers,
                                       bool authenticate, int requiredAuthorizationLevel) = 0;
    virtual Promise<HTTPResponse> GetTexture(const std::string& uri, Params params, Headers headers, bool authenticate,
                                             int requiredAuthorizationLevel) = 0;
    virtual void SetAuthentificationProvider(Authentication::IAuthenticationProvider* provider) = 0;
};

class INetworkManager {
public:
    virtual ~INetworkManager() = default;
    virtual IHTTPService& HTTPService() = 0;
};

}  // namespace KIVO::Core::Network

namespace KIVO::Core::Configuration {

/// The OpenID discovery document. Addresses are kept as their text.
struct OpenIDConfiguration {
    std::string Issuer, JWKSEndpoint, AuthorizationEndpoint, TokenEndpoint, UserInfoEndpoint, EndSessionEndpoint;
    std::vector<std::string> CodeChallengeMethodsSupported;

    void ListMembers(auto& member) {
        member("issuer", Issuer);
        member("jwks_uri", JWKSEndpoint);
        member("authorization_endpoint", AuthorizationEndpoint);
        member("token_endpoint", TokenEndpoint);
        member("userinfo_endpoint", UserInfoEndpoint);
        member("end_session_endpoint", EndSessionEndpoint);
        member("code_challenge_methods_supported", CodeChallengeMethodsSupported);
    }
};

struct JWKSKey {
    std::string kty, use, kid, x5t, e, n, alg;
    std::vector<std::string> x5c;

    void ListMembers(auto& member) {
        member("kty", kty);
        member("use", use);
        member("kid", kid);
        member("x5t", x5t);
        member("e", e);
        member("n", n);
        member("x5c", x5c);
        member("alg", alg);
    }
};

struct JWKSConfiguration {
    std::vector<JWKSKey> keys;
    void ListMembers(auto& member) { member("keys", keys); }
};

struct UrlConfiguration {
    std::string RegisterPlayAccountPage, RegisterAccountPage, EditAccountPage, UpgradeAccountPage,
        RegisterChildAccountPage;

    void ListMembers(auto& member) {
        member("RegisterPlayAccountPage", RegisterPlayAccountPage);
        member("RegisterAccountPage", RegisterAccountPage);
        member("EditAccountPage", EditAccountPage);
        member("UpgradeAccountPage", UpgradeAccountPage);
        member("RegisterChildAccountPage", RegisterChildAccountPage);
    }
};

/// The four remote documents, read at each call, so that a download takes effect for the next one.
class ConfigurationManager : public Tracked {
public:
    std::shared_ptr<const ApplicationConfiguration> applicationConfiguration;
    std::shared_ptr<const OpenIDConfiguration> openIDConfiguration;
    std::shared_ptr<const UrlConfiguration> urlConfiguration;
    std::shared_ptr<const JWKSConfiguration> jWKSConfiguration;
};

}  // namespace KIVO::Core::Configuration
