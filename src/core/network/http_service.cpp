#include "core/network/http_service.h"

#include "base/errors.h"
#include "core/authentication/authentication_provider.h"
#include "core/network/http_cache.h"
#include "core/network/http_request_config.h"
#include "core/network/request_manager.h"

namespace KIVO::Core::Network {

std::string CredentialsOf(const HTTPRequestConfig& config) {
    if (!config.Headers) return "";
    const std::string* authorization = config.Headers->Find("Authorization");
    return authorization ? *authorization : "";
}

Promise<HTTPResponse> HTTPService::GetRequestAndCachedIfCacheAndAvailable(
    const std::shared_ptr<HTTPRequestConfig>& config) {
    if (config->Cache()) {
        if (auto body = _cache.GetCacheResponse(config->FullUri(), CredentialsOf(*config))) {
            return Promise<HTTPResponse>::Resolved(
                HTTPResponse(std::move(*body), std::make_shared<HeaderMap>(), 200, ""));
        }
    }
    return RequestManager::Request(config, _cache);
}

Promise<HTTPResponse> HTTPService::Request(std::shared_ptr<HTTPRequestConfig> config) {
    if (!config->Authenticate()) return GetRequestAndCachedIfCacheAndAvailable(config);
    if (!_authenticationProvider ||
        _authenticationProvider->AuthorizationLevel() < config->RequiredAuthorizationLevel()) {
        return Promise<HTTPResponse>::Rejected(
            CoreNetworkException(HTTPResponse({}, nullptr, 401, INSUFFICIENT_LEVEL)));
    }
    Authentication::IAuthenticationProvider* provider = _authenticationProvider;
    provider->AddAuthentication(*config);
    Promise<HTTPResponse> result;
    GetRequestAndCachedIfCacheAndAvailable(config)
        .Then(Owner::Forever(), [result](const HTTPResponse& response) { result.Resolve(response); })
        .Catch(Owner::Forever(), [this, provider, config, result](const std::exception&) {
            const std::exception_ptr first = std::current_exception();
            HTTPResponse failed;
            try {
                std::rethrow_exception(first);
            } catch (const CoreNetworkException& error) {
                failed = error.Response();
            } catch (...) {
                return result.Reject(first);
            }
            provider->ValidateAuthenticationResponse(failed)
                .Then(Owner::Forever(),
                      [this, provider, config, result, first, status = failed.Status()] {
                          if (status != 401) return result.Reject(first);
                          provider->AddAuthentication(*config);
                          GetRequestAndCachedIfCacheAndAvailable(config)
                              .Then(Owner::Forever(), [result](const HTTPResponse& again) { result.Resolve(again); })
                              .Catch(Owner::Forever(),
                                     [result](const std::exception&) { result.Reject(std::current_exception()); });
                      })
                .Catch(Owner::Forever(), [result, first](const std::exception&) { result.Reject(first); });
        });
    return result;
}

Promise<HTTPResponse> HTTPService::Get(const std::string& uri, Params params, Headers headers, bool authenticate,
                                       int level, bool cache) {
    return Request(std::make_shared<HTTPRequestConfig>(HTTPMethod::GET, uri, std::nullopt, nullptr, std::move(headers),
                                                       std::move(params), cache, authenticate, level,
                                                       SpecialNetworkObjectHandling::None));
}

Promise<HTTPResponse> HTTPService::Post(const std::string& uri, std::optional<std::string> data,
                                        std::shared_ptr<const MultipartForm> form, Params params, Headers headers,
                                        bool authenticate, int level) {
    return Request(std::make_shared<HTTPRequestConfig>(HTTPMethod::POST, uri, std::move(data), std::move(form),
                                                       std::move(headers), std::move(params), false, authenticate,
                                                       level, SpecialNetworkObjectHandling::None));
}

Promise<HTTPResponse> HTTPService::Put(const std::string& uri, std::optional<std::string> data, Params params,
                                       Headers headers, bool authenticate, int level) {
    return Request(std::make_shared<HTTPRequestConfig>(HTTPMethod::PUT, uri, std::move(data), nullptr,
                                                       std::move(headers), std::move(params), false, authenticate,
                                                       level, SpecialNetworkObjectHandling::None));
}

Promise<HTTPResponse> HTTPService::Delete(const std::string& uri, Params params, Headers headers, bool authenticate,
                                          int level) {
    return Request(std::make_shared<HTTPRequestConfig>(HTTPMethod::DELETE, uri, std::nullopt, nullptr,
                                                       std::move(headers), std::move(params), false, authenticate,
                                                       level, SpecialNetworkObjectHandling::None));
}

Promise<HTTPResponse> HTTPService::Head(const std::string& uri, Params params, Headers headers, bool authenticate,
                                        int level, bool cache) {
    return Request(std::make_shared<HTTPRequestConfig>(HTTPMethod::HEAD, uri, std::nullopt, nullptr, std::move(headers),
                                                       std::move(params), cache, authenticate, level,
                                                       SpecialNetworkObjectHandling::None));
}

Promise<HTTPResponse> HTTPService::GetTexture(const std::string& uri, Params params, Headers headers, bool authenticate,
                                              int level) {
    return Request(std::make_shared<HTTPRequestConfig>(HTTPMethod::GET, uri, std::nullopt, nullptr, std::move(headers),
                                                       std::move(params), true, authenticate, level,
                                                       SpecialNetworkObjectHandling::Texture));
}

Promise<HTTPResponse> HTTPService::GetAssetBundle(const std::string&, Params, Headers, bool, int) {
    throw NotImplementedException();
}

}  // namespace KIVO::Core::Network
