#pragma once

#include "community/account/core_contracts.h"

namespace KIVO::Testing {

/// The in-house HTTP service's contract over the engine's web requests, for the account tests: the level gate,
/// signing through the provider, and one resend after a 401 that the provider renewed.
class TestHTTPService final : public Core::Network::IHTTPService, public Core::Network::INetworkManager {
public:
    Promise<Core::Network::HTTPResponse> Get(const std::string& uri, Core::Network::Params params,
                                             Core::Network::Headers headers, bool authenticate, int level,
                                             bool cache) override;
    Promise<Core::Network::HTTPResponse> Post(const std::string& uri, std::optional<std::string> data,
                                              std::shared_ptr<const MultipartForm> form, Core::Network::Params params,
                                              Core::Network::Headers headers, bool authenticate, int level) override;
    Promise<Core::Network::HTTPResponse> GetTexture(const std::string& uri, Core::Network::Params params,
                                                    Core::Network::Headers headers, bool authenticate,
                                                    int level) override;
    void SetAuthentificationProvider(Core::Authentication::IAuthenticationProvider* provider) override {
        _provider = provider;
    }
    Core::Network::IHTTPService& HTTPService() override { return *this; }

    /// Every address asked, in order.
    std::vector<std::string> asked;

private:
    Promise<Core::Network::HTTPResponse> Send(std::string method, std::string uri, std::optional<std::string> body,
                                              Core::Network::Headers headers, bool authenticate, int level,
                                              bool texture, bool resent);

    Core::Authentication::IAuthenticationProvider* _provider = nullptr;
    Lifetime _lifetime;
};

}  // namespace KIVO::Testing
