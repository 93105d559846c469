#pragma once

#include <memory>
#include <string>
#include <vector>

#include "services/http/server.h"

namespace KIVO::Services {

/// The demo account service's registrations: who may ask, and where it may send the browser back.
struct AccountProviderOptions {
    std::string clientId = "kivo-catalog";
    /// The guest-registration client, which gets a client-credentials token.
    std::string guestClientId = "b9e4d2a7-1c3f-4a8e-b6d5-7f0e9c2a1b34";
    std::string guestClientSecret = "4f9c2e7a1b6d3f8e0a5c9b2d7e1f4a6c";
    /// Exact redirect addresses that are allowed, and loopback ports whose "http://127.0.0.1:port" is.
    std::vector<std::string> redirects = {"kivocatalogKivoCatalog://authresponse"};
    std::vector<int> loopbackPorts = {28480, 28481, 28482};
    int accessTokenSeconds = 3600;
    int idTokenSeconds = 300;
};

/// A small, strict OpenID provider with a plain sign-in page and a few demo users, under "/kivoid" (and the
/// identity service's one-time token under "/identity"). Codes are single-use and bound to the client, the redirect
/// address and the PKCE challenge; nothing of a request is logged.
class AccountProvider {
public:
    virtual ~AccountProvider() = default;
    /// "https://127.0.0.1:port/kivoid".
    virtual std::string Issuer() const = 0;
    /// Ends every access token issued so far, as if its lifetime had run out.
    virtual void ExpireAccessTokens() = 0;
    /// Signs a JSON payload with the provider's key, for tests that forge or check tokens.
    virtual std::string Sign(const std::string& headerJson, const std::string& payloadJson) const = 0;
    /// The key set as served.
    virtual std::string KeySetJson() const = 0;
};

/// Adds the provider's routes. The server outlives what it returns.
std::shared_ptr<AccountProvider> AddAccountProvider(Server& server, AccountProviderOptions options = {});

/// Adds "/avatar/api/v3/avatar/{id}/{kind}": a PNG of its own colour for every user id, in three sizes.
void AddAvatarPictures(Server& server);

}  // namespace KIVO::Services
