#pragma once

#include <memory>
#include <string>

#include "base/json.h"
#include "base/lifetime.h"
#include "base/promise.h"
#include "core/network/http_service.h"

namespace KIVO::KIVOID {
class IKIVOIDService;
}
namespace KIVO::Core::Configuration {
class ConfigurationManager;
}

namespace KIVO::Core::Network {

class INetworkManager;

/// Posts a JSON query to the product search service named in the friends section of the configuration.
class NetworkServiceUtils : public Tracked {
public:
    /// The manager and the configuration outlive this; the account service is kept only.
    NetworkServiceUtils(INetworkManager& networkManager, std::shared_ptr<KIVOID::IKIVOIDService> kivoidService,
                        Configuration::ConfigurationManager& configurationManager);

    /// The answer's text. Throws `ConfigurationParsingException` at the call when the friends section is not whole.
    Promise<std::string> GetResultsFromOstrixService(const Json& data, const std::string& ostrixServiceApi);
    Headers GenerateHeaders() const;

private:
    INetworkManager& _networkManager;
    std::shared_ptr<KIVOID::IKIVOIDService> _kivoidService;
    Configuration::ConfigurationManager& _configurationManager;
};

}  // namespace KIVO::Core::Network
