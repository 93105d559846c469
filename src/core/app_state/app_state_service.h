#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/json.h"
#include "base/lifetime.h"
#include "base/promise.h"
#include "core/network/http_service.h"

namespace KIVO::Core::Authentication {
class ISession;
}
namespace KIVO::Core::Configuration {
class ConfigurationManager;
}
namespace KIVO::Core::Network {
class INetworkManager;
}

namespace KIVO::Core::AppState {

/// One stored state of a user.
struct AppStateModel {
    std::string Experience;
    Json Content;  ///< {"content": the text of `_content`}
    std::string _content;
    std::string UserId;
    double CreatedAt = 0, UpdatedAt = 0;  ///< seconds since 1970-01-01 UTC
    std::string ID, StateType;
    std::string CreationDate, ModificationDate;  ///< "1970-01-01 00:00:00" form, in UTC

    void ListMembers(auto& member) {
        member("experience", Experience);
        member("content", _content);
        member("userId", UserId);
        member("createdAt", CreatedAt);
        member("updatedAt", UpdatedAt);
        member("id", ID);
        member("stateType", StateType);
    }
    void AfterRead();
};

/// The user's small JSON documents of app state on the app-state service. Needs an account of level 10; never
/// rejects.
class IAppStateService {
public:
    virtual ~IAppStateService() = default;
    virtual Promise<bool> UpdateState(const std::string& stateName, const Json& json) = 0;
    /// Nothing on any failure.
    virtual Promise<std::optional<AppStateModel>> DownloadState(const std::string& stateName) = 0;
    virtual Promise<std::optional<std::vector<AppStateModel>>> DownloadFriendsState(const std::string& stateName,
                                                                                    const std::string& friendId) = 0;
};

class AppStateService final : public IAppStateService, public Tracked {
public:
    /// All outlive the service; `session` may be null while the account layer is not there.
    AppStateService(Network::INetworkManager& networkManager, Authentication::ISession* session,
                    Configuration::ConfigurationManager& configurationManager, std::string appStateEndpoint);

    Promise<bool> UpdateState(const std::string& stateName, const Json& json) override;
    Promise<std::optional<AppStateModel>> DownloadState(const std::string& stateName) override;
    Promise<std::optional<std::vector<AppStateModel>>> DownloadFriendsState(const std::string& stateName,
                                                                            const std::string& friendId) override;
    Network::Headers GenerateHeaders() const;

private:
    std::string Experience() const;

    std::string _appStateEndpoint;
    std::string _getPostState = "/state";
    std::string _friends = "/friends";
    Network::INetworkManager& _networkManager;
    Authentication::ISession* _session;
    Configuration::ConfigurationManager& _configurationManager;
};

}  // namespace KIVO::Core::AppState
