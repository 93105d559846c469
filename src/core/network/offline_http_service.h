#pragma once

#include "core/network/http_service.h"

namespace KIVO::Core::Network {

/// The service of offline mode: every request fails at once, with status 200 and an empty body, so that each caller
/// takes its failure path without waiting. No level check is made.
class OfflineHTTPService final : public IHTTPService {
public:
    Promise<HTTPResponse> Request(std::shared_ptr<HTTPRequestConfig>) override { return Failed(); }
    Promise<HTTPResponse> Get(const std::string&, Params, Headers, bool, int, bool) override { return Failed(); }
    Promise<HTTPResponse> Post(const std::string&, std::optional<std::string>, std::shared_ptr<const MultipartForm>,
                               Params, Headers, bool, int) override {
        return Failed();
    }
    Promise<HTTPResponse> Put(const std::string&, std::optional<std::string>, Params, Headers, bool, int) override {
        return Failed();
    }
    Promise<HTTPResponse> Delete(const std::string&, Params, Headers, bool, int) override { return Failed(); }
    Promise<HTTPResponse> Head(const std::string&, Params, Headers, bool, int, bool) override { return Failed(); }
    Promise<HTTPResponse> GetTexture(const std::string&, Params, Headers, bool, int) override { return Failed(); }
    Promise<HTTPResponse> GetAssetBundle(const std::string&, Params, Headers, bool, int) override;
    void SetAuthentificationProvider(Authentication::IAuthenticationProvider*) override {}

private:
    static Promise<HTTPResponse> Failed() {
        return Promise<HTTPResponse>::Rejected(CoreNetworkException(HTTPResponse(std::string(), nullptr, 200, "")));
    }
};

}  // namespace KIVO::Core::Network
