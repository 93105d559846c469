/*
 * Posts game events as JSON through the network manager's HTTP service. An upload serialises the
 * model, builds new headers with the token the session gives at that moment, and hands back a
 * promise that carries neither the response nor the error. No state changes between uploads, so
 * they need no particular order.
 */
#include "core/game_events/game_events_service.h"

#include <ctime>

#include "base/json_record.h"
#include "core/authentication/authentication_provider.h"
#include "core/network/network_manager.h"

namespace KIVO::Core::GameEvents {

std::string Models::GameEventModel::ToJsonText() const {
    const auto since = EventDate.time_since_epoch();
    // strftime has no field for fractions, so whole seconds go through it and the rest is counted
    // in ticks of 100 nanoseconds: 12.5 s splits into 12 and 5000000, printed as ".5000000Z".
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(since);
    const auto ticks =
        std::chrono::duration_cast<std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>>(since - seconds).count();
    const std::time_t whole = seconds.count();
    std::tm parts{};
    gmtime_r(&whole, &parts);
    char date[40];
    std::strftime(date, sizeof date, "%Y-%m-%dT%H:%M:%S", &parts);
    char fraction[16];
    std::snprintf(fraction, sizeof fraction, ".%07lldZ", static_cast<long long>(ticks));
    return Json::Object({{"EventDate", std::string(date) + fraction},
                         {"Experience", Experience},
                         {"ActionName", ActionName},
                         {"Data", ToJson(Data)}})
        .ToString();
}

GameEventsService::GameEventsService(Network::INetworkManager& networkManager, Authentication::ISession* session,
                                     std::string baseEndpoint)
    : _baseEndpoint(std::move(baseEndpoint)), _networkManager(networkManager), _session(session) {}

Network::Headers GameEventsService::GenerateHeaders() const {
    auto headers = std::make_shared<HeaderMap>();
    // A null session and a session without a token end alike: the header is still set, with
    // nothing after "Bearer ".
    const auto token = _session ? _session->AccessToken() : std::nullopt;
    headers->Set("Authorization", "Bearer " + token.value_or(""));
    headers->Set("Content-Type", "application/json-patch+json");
    headers->Set("accept", "application/json");
    return headers;
}

std::optional<Promise<>> GameEventsService::UploadGameEvent(const Models::GameEventModel* model) {
    if (!model) return std::nullopt;
    // Then drops the response and the Catch after it swallows a failure, so a caller learns that
    // the post ended but not how.
    return _networkManager.HTTPService()
        .Post(_baseEndpoint + _postEventEndpoint, model->ToJsonText(), nullptr, nullptr, GenerateHeaders(), true, 10)
        .Then(this, [](const Network::HTTPResponse&) {})
        .Catch(this, [](const std::exception&) {});
}

}  // namespace KIVO::Core::GameEvents
