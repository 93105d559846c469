/*
 * Picks the online or the offline services once, at construction, and implements the connectivity
 * probe. A probe is a HEAD request whose outcome becomes a bool, and the event is raised only when
 * that bool differs from the last one.
 */
#include "core/network/network_manager.h"

#include "base/errors.h"
#include "base/log.h"
#include "core/network/offline_http_service.h"

namespace KIVO::Core::Network {

// Throws at the call itself, unlike the other offline operations, which return a rejected promise.
Promise<HTTPResponse> OfflineHTTPService::GetAssetBundle(const std::string&, Params, Headers, bool, int) {
    throw NotImplementedException();
}

NetworkManager::NetworkManager(bool offline, std::string connectivityProbeUrl) {
    if (offline) {
        _httpService = std::make_unique<OfflineHTTPService>();
        _connectivityService = std::make_unique<Connectivity::NoConnectivityService>();
    } else {
        // The HTTP service must exist first, because the connectivity service takes a reference to
        // it and probes at once. The `Network::` prefix is needed: inside this class plain
        // `HTTPService` names the member function.
        _httpService = std::make_unique<Network::HTTPService>(_httpCache);
        _connectivityService =
            std::make_unique<Connectivity::ConnectivityService>(*_httpService, std::move(connectivityProbeUrl));
    }
}

}  // namespace KIVO::Core::Network

namespace KIVO::Core::Network::Connectivity {

ConnectivityService::ConnectivityService(IHTTPService& httpService, std::string probeUrl)
    : _httpService(httpService), _probeUrl(std::move(probeUrl)) {
    // Comes after the initializers because the probe uses both members.
    CheckConnectivity();
}

void ConnectivityService::SetIsConnected(bool connected) {
    // The state starts as true, so a first probe that succeeds raises nothing and one that fails
    // raises false.
    if (connected == _isConnected) return;
    _isConnected = connected;
    ConnectivityChanged.Raise(connected);
}

Promise<bool> ConnectivityService::CheckConnectivity() {
    Log::Info("Checking connectivity");
    Promise<HTTPResponse> probe;
    try {
        probe = _httpService.Head(_probeUrl, nullptr, nullptr, false, 0, false);
    } catch (const std::exception& error) {
        // A throw at the call becomes a rejected promise, so both kinds of failure end in the
        // `Catch` below and the caller gets false.
        probe = Promise<HTTPResponse>::Rejected(CoreNetworkException(error.what()));
    }
    return probe
        .Then(this,
              [this](const HTTPResponse&) {
                  SetIsConnected(true);
                  return true;
              })
        .Catch(this, [this](const std::exception&) {
            SetIsConnected(false);
            return false;
        });
}

}  // namespace KIVO::Core::Network::Connectivity
