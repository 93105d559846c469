#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/promise.h"
#include "community/common/community_client.h"
#include "community/proximity/proximity_models.h"

namespace KIVO {
class Texture;
}

namespace KIVO::Core {

/// Two signed-in users who meet become connected: one shows a token as a QR picture, the other verifies it.
class IProximityService {
public:
    virtual ~IProximityService() = default;
    virtual Promise<TokenModel> GetToken() = 0;
    virtual Promise<std::shared_ptr<Texture>> GetQrCode(const std::string& token) = 0;
    virtual Promise<> VerifyToken(const std::string& token) = 0;
    virtual Promise<> GetStatus(const std::string& token) = 0;
    /// The first page without `nextBatch`, then each page's `NextBatch` until one comes without it.
    virtual Promise<ProximityConnectionListModel> GetConnections(const std::optional<std::string>& nextBatch) = 0;
    virtual Promise<> DeleteConnection(const std::string& connectionId) = 0;
    virtual bool IsTokenExpired(const Network::CoreNetworkException& exception) = 0;
    virtual bool IsAlreadyFriend(const Network::CoreNetworkException& exception) = 0;
};

/// The client of the proximity-proof service. Every request is signed at level 10 and carries the session's token
/// in its own "Authorization" header too. Failures reject.
class ProximityService final : public IProximityService {
public:
    static constexpr const char* _getTokenApi = "/api/v1/token";
    static constexpr const char* _verifyTokenApi = "/api/v1/token/verify";
    static constexpr const char* _getQrImageApi = "/api/v1/token-qr";
    static constexpr const char* _statusApi = "/api/v1/token/status";
    static constexpr const char* _connections = "/api/v1/connection/list";
    static constexpr const char* _deleteConnection = "/api/v1/connection";
    static constexpr const char* TOKEN_EXPIRED = "Token is expired or does not exist";
    static constexpr const char* ALREADY_FRIENDS = "Users are already connected";

    /// Takes the session, the configuration manager and the network manager from the root object.
    explicit ProximityService(std::string baseUrl);
    /// All outlive the service; `baseUrl` has no closing "/".
    ProximityService(std::string baseUrl, Authentication::ISession& session,
                     Configuration::ConfigurationManager& configurationManager,
                     Network::INetworkManager& networkManager);

    Promise<TokenModel> GetToken() override;
    Promise<std::shared_ptr<Texture>> GetQrCode(const std::string& token) override;
    Promise<> VerifyToken(const std::string& token) override;
    Promise<> GetStatus(const std::string& token) override;
    Promise<ProximityConnectionListModel> GetConnections(const std::optional<std::string>& nextBatch) override;
    Promise<> DeleteConnection(const std::string& connectionId) override;
    bool IsTokenExpired(const Network::CoreNetworkException& exception) override;
    bool IsAlreadyFriend(const Network::CoreNetworkException& exception) override;

private:
    Network::Headers Headers() const;
    Network::IHTTPService& Http() const;

    std::string _baseUrl;
    Authentication::ISession& _session;
    Configuration::ConfigurationManager& _configurationManager;
    Network::INetworkManager& _networkManager;
};

}  // namespace KIVO::Core
