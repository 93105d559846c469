#pragma once

#include <optional>
#include <string>

namespace KIVO::Core::Configuration {

class ApplicationConfiguration;

/// The friends section of the application configuration, read anew on every call.
struct ApplicationConfigurationFriendsList {
    struct FriendsList {
        std::string ServiceEndpoint;  ///< the friends service
        std::string SearchKey;        ///< the search service's API key
        std::string OstrixService;    ///< the product search service's base
    };

    /// Nothing when no configuration is loaded. Throws `ConfigurationParsingException` "Could not find required
    /// fields for FriendsList" when the friends endpoint, the custom value "searchkey" or the endpoint
    /// "ostrixservice" is missing.
    static std::optional<FriendsList> GetFriendsList(const ApplicationConfiguration* applicationConfiguration);
};

}  // namespace KIVO::Core::Configuration
