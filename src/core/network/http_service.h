/*
 * Declares the interface through which callers send HTTP requests, and the online class that
 * implements it. Each operation hands back a promise of an `HTTPResponse`, so a caller chains its
 * success and failure paths instead of waiting. Offline mode implements the same interface, and
 * code that holds an `IHTTPService&` works in both modes unchanged. The online class borrows its
 * two collaborators: the cache comes in through the constructor, the authentication provider later
 * through a setter.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/ordered_map.h"
#include "base/promise.h"
#include "core/network/http_response.h"

namespace KIVO {
// These types appear below only behind pointers and references, so forward declarations are enough
// here. Code that uses their members must include their headers itself.
class MultipartForm;
}

namespace KIVO::Core::Authentication {
class IAuthenticationProvider;
}

namespace KIVO::Core::Network {

class HTTPRequestConfig;
namespace Caching {
class HTTPCache;
}

using Headers = std::shared_ptr<HeaderMap>;
using Params = std::shared_ptr<StringMap>;

/// The library's one way to HTTP. Every promise settles on the main thread; every failure is a
/// `CoreNetworkException` that carries the response of the last exchange made.
class IHTTPService {
public:
    virtual ~IHTTPService() = default;
    // The config is shared, not copied, because the runner keeps it for the whole transfer: it
    // reads `HasBeenAborted` and stores the abort hook in that same object.
    virtual Promise<HTTPResponse> Request(std::shared_ptr<HTTPRequestConfig> config) = 0;
    // `params` and `headers` may be null, as in the connectivity probe. The level is a plain
    // number on the scale of `AuthorizationLevel`: 10 asks for a play account, 20 for a verified
    // e-mail.
    virtual Promise<HTTPResponse> Get(const std::string& uri, Params params, Headers headers, bool authenticate,
                                      int requiredAuthorizationLevel, bool cache) = 0;
    // Fill either `data` or `form`. The runner sends `data` when it is not empty and turns to
    // `form` otherwise, so an empty string together with a form sends the form.
    virtual Promise<HTTPResponse> Post(const std::string& uri, std::optional<std::string> data,
                                       std::shared_ptr<const MultipartForm> form, Params params, Headers headers,
                                       bool authenticate, int requiredAuthorizationLevel) = 0;
    virtual Promise<HTTPResponse> Put(const std::string& uri, std::optional<std::string> data, Params params,
                                      Headers headers, bool authenticate, int requiredAuthorizationLevel) = 0;
    virtual Promise<HTTPResponse> Delete(const std::string& uri, Params params, Headers headers, bool authenticate,
                                         int requiredAuthorizationLevel) = 0;
    virtual Promise<HTTPResponse> Head(const std::string& uri, Params params, Headers headers, bool authenticate,
                                       int requiredAuthorizationLevel, bool cache) = 0;
    // The body arrives decoded as a texture, not as text. A body is decoded only when the exchange
    // succeeded.
    virtual Promise<HTTPResponse> GetTexture(const std::string& uri, Params params, Headers headers, bool authenticate,
                                             int requiredAuthorizationLevel) = 0;
    /// There is no such operation: throws `NotImplementedException`.
    virtual Promise<HTTPResponse> GetAssetBundle(const std::string& uri, Params params, Headers headers,
                                                 bool authenticate, int requiredAuthorizationLevel) = 0;
    /// `provider` outlives the service.
    virtual void SetAuthentificationProvider(Authentication::IAuthenticationProvider* provider) = 0;
};

/// The online service: the level gate, signing, one resend after a refreshed 401, the memory cache, and the runner.
class HTTPService final : public IHTTPService {
public:
    /// `cache` outlives the service.
    explicit HTTPService(Caching::HTTPCache& cache) : _cache(cache) {}

    static constexpr const char* INSUFFICIENT_LEVEL =
        "Cannot perform authenticated Web request. Insufficient user authorization level";

    Promise<HTTPResponse> Request(std::shared_ptr<HTTPRequestConfig> config) override;
    Promise<HTTPResponse> Get(const std::string& uri, Params params, Headers headers, bool authenticate,
                              int requiredAuthorizationLevel, bool cache) override;
    Promise<HTTPResponse> Post(const std::string& uri, std::optional<std::string> data,
                               std::shared_ptr<const MultipartForm> form, Params params, Headers headers,
                               bool authenticate, int requiredAuthorizationLevel) override;
    Promise<HTTPResponse> Put(const std::string& uri, std::optional<std::string> data, Params params, Headers headers,
                              bool authenticate, int requiredAuthorizationLevel) override;
    Promise<HTTPResponse> Delete(const std::string& uri, Params params, Headers headers, bool authenticate,
                                 int requiredAuthorizationLevel) override;
    Promise<HTTPResponse> Head(const std::string& uri, Params params, Headers headers, bool authenticate,
                               int requiredAuthorizationLevel, bool cache) override;
    Promise<HTTPResponse> GetTexture(const std::string& uri, Params params, Headers headers, bool authenticate,
                                     int requiredAuthorizationLevel) override;
    Promise<HTTPResponse> GetAssetBundle(const std::string& uri, Params params, Headers headers, bool authenticate,
                                         int requiredAuthorizationLevel) override;
    void SetAuthentificationProvider(Authentication::IAuthenticationProvider* provider) override {
        // Stores the bare pointer without taking ownership; a later call replaces the earlier
        // provider.
        _authenticationProvider = provider;
    }

private:
    Promise<HTTPResponse> GetRequestAndCachedIfCacheAndAvailable(const std::shared_ptr<HTTPRequestConfig>& config);

    // Borrowed from the owner of the service. `NetworkManager` declares its cache before its
    // service, and members are destroyed in reverse order, so the reference stays valid to the
    // end.
    Caching::HTTPCache& _cache;
    // Null from construction until `SetAuthentificationProvider` is called.
    Authentication::IAuthenticationProvider* _authenticationProvider = nullptr;
};

/// The credentials that a signed request carries, or "": what the memory cache keys such answers by.
std::string CredentialsOf(const HTTPRequestConfig& config);

}  // namespace KIVO::Core::Network
