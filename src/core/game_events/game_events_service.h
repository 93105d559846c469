/*
 * Declares the game event record and the service that uploads it. A caller fills a
 * `GameEventModel` and passes its address to `UploadGameEvent`, which turns the record into JSON
 * text and posts it with the headers from `GenerateHeaders`. The service holds only its endpoint
 * strings and references to two objects it does not own, and keeps no record of past uploads.
 */
#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>

#include "base/lifetime.h"
#include "base/promise.h"
#include "core/network/http_service.h"

namespace KIVO::Core::Authentication {
// A declaration is enough here because the header only holds a pointer; the source file includes
// the full type to call it.
class ISession;
}
namespace KIVO::Core::Network {
class INetworkManager;
}

namespace KIVO::Core::GameEvents::Models {

struct AdditionalPropModel {
    std::string additionalProp1, additionalProp2, additionalProp3;
    // Pairs each field with its JSON name. A field added to the struct must be added here too, or
    // the visitor never sees it.
    void ListMembers(auto& member) {
        member("additionalProp1", additionalProp1);
        member("additionalProp2", additionalProp2);
        member("additionalProp3", additionalProp3);
    }
};

struct GameEventModel {
    GameEventModel(std::chrono::system_clock::time_point eventDate, std::string experience, std::string actionName,
                   std::string additionalProp1, std::string additionalProp2, std::string additionalProp3)
        : EventDate(eventDate),
          Experience(std::move(experience)),
          ActionName(std::move(actionName)),
          Data{std::move(additionalProp1), std::move(additionalProp2), std::move(additionalProp3)} {}

    std::chrono::system_clock::time_point EventDate;
    std::string Experience, ActionName;
    AdditionalPropModel Data;

    /// {"EventDate": ISO 8601 in UTC, "Experience", "ActionName", "Data"}.
    std::string ToJsonText() const;
};

}  // namespace KIVO::Core::GameEvents::Models

namespace KIVO::Core::GameEvents {

class IGameEventsService {
public:
    virtual ~IGameEventsService() = default;
    /// Nothing for a null model; otherwise resolves when the post has ended, however it ended.
    virtual std::optional<Promise<>> UploadGameEvent(const Models::GameEventModel* model) = 0;
};

class GameEventsService final : public IGameEventsService, public Tracked {
public:
    /// Both outlive the service; `session` may be null while the account layer is not there.
    GameEventsService(Network::INetworkManager& networkManager, Authentication::ISession* session,
                      std::string baseEndpoint);
    std::optional<Promise<>> UploadGameEvent(const Models::GameEventModel* model) override;
    Network::Headers GenerateHeaders() const;

private:
    // Joined to `_postEventEndpoint` with no separator, so it has to bring its own trailing slash:
    // "api/" gives "api/GameEvents".
    std::string _baseEndpoint;
    std::string _postEventEndpoint = "GameEvents";
    Network::INetworkManager& _networkManager;
    Authentication::ISession* _session;
};

}  // namespace KIVO::Core::GameEvents
