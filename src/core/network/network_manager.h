#pragma once

#include <memory>

#include "base/event.h"
#include "base/promise.h"
#include "core/network/http_cache.h"
#include "core/network/http_service.h"

namespace KIVO::Core::Network::Connectivity {

/// Whether the internet is reachable, by a probe that the caller asks for.
class IConnectivityService {
public:
    virtual ~IConnectivityService() = default;
    virtual bool IsConnected() const = 0;
    /// Never rejects.
    virtual Promise<bool> CheckConnectivity() = 0;
    /// Raised with the new verdict when it changes.
    Event<bool> ConnectivityChanged;
};

/// Probes with a HEAD to a page that is always up. Starts connected and probes once when made.
class ConnectivityService final : public IConnectivityService, public Tracked {
public:
    /// `httpService` outlives this.
    ConnectivityService(IHTTPService& httpService, std::string probeUrl);
    void Initialize() { CheckConnectivity(); }
    bool IsConnected() const override { return _isConnected; }
    Promise<bool> CheckConnectivity() override;

private:
    void SetIsConnected(bool connected);

    IHTTPService& _httpService;
    std::string _probeUrl;
    bool _isConnected = true;
};

/// Offline: never connected, and never says otherwise.
class NoConnectivityService final : public IConnectivityService {
public:
    bool IsConnected() const override { return false; }
    Promise<bool> CheckConnectivity() override { return Promise<bool>::Resolved(false); }
};

}  // namespace KIVO::Core::Network::Connectivity

namespace KIVO::Core::Network {

class INetworkManager {
public:
    virtual ~INetworkManager() = default;
    virtual IHTTPService& HTTPService() = 0;
    virtual Connectivity::IConnectivityService& ConnectivityService() = 0;
};

/// Makes the memory cache, and the online or the offline pair of HTTP and connectivity services.
class NetworkManager final : public INetworkManager {
public:
    NetworkManager(bool offline, std::string connectivityProbeUrl);
    IHTTPService& HTTPService() override { return *_httpService; }
    Connectivity::IConnectivityService& ConnectivityService() override { return *_connectivityService; }

private:
    Caching::HTTPCache _httpCache;
    std::unique_ptr<IHTTPService> _httpService;
    std::unique_ptr<Connectivity::IConnectivityService> _connectivityService;
};

}  // namespace KIVO::Core::Network
