#include <chrono>
#include <map>
#include <mutex>

#include <nlohmann/json.hpp>

#include "services/community_services.h"

namespace KIVO::Services {

namespace {

struct ProximityState {
    std::mutex mutex;
    int issued = 0;
    std::map<std::string, double> tokens;  ///< token to its expiry in seconds since 1970
    nlohmann::ordered_json connections =
        nlohmann::ordered_json::array({{{"userId", "7d1f3a10-0000-4000-8000-000000000004"},
                                        {"displayName", "Alex Rocket"},
                                        {"proximityConnected", true},
                                        {"proximityConnectionId", "c-1"}}});
};

double Now() {
    return std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
}

Response Error(int status, const std::string& message) {
    return Response::Json(nlohmann::ordered_json{{"error", {{"message", message}}}}.dump(), status);
}

}  // namespace

void AddProximityService(Server& server) {
    auto state = std::make_shared<ProximityState>();
    server.Get("/proximity/api/v1/token", [state](const Request&) {
        std::lock_guard lock(state->mutex);
        const std::string token = "demo-token-" + std::to_string(++state->issued);
        state->tokens[token] = Now() + 300;
        return Response::Json(nlohmann::ordered_json{{"token", token}, {"expires", state->tokens[token]}}.dump());
    });
    server.Post("/proximity/api/v1/token/verify/{token}", [state](const Request& request) {
        std::lock_guard lock(state->mutex);
        const auto found = state->tokens.find(request.captures.at("token"));
        if (found == state->tokens.end() || found->second < Now()) {
            return Error(400, "Token is expired or does not exist");
        }
        state->tokens.erase(found);
        if (state->connections.size() > 1) return Error(409, "Users are already connected");
        state->connections.push_back({{"userId", "7d1f3a10-0000-4000-8000-000000000003"},
                                      {"displayName", "Kim Bricks"},
                                      {"proximityConnected", true},
                                      {"proximityConnectionId", "c-2"}});
        return Response::Json("{}");
    });
    server.Get("/proximity/api/v1/token/status/{token}", [state](const Request& request) {
        std::lock_guard lock(state->mutex);
        return state->tokens.contains(request.captures.at("token")) ? Response::Json("{}")
                                                                    : Error(404, "Token is expired or does not exist");
    });
    server.Get("/proximity/api/v1/connection/list", [state](const Request&) {
        std::lock_guard lock(state->mutex);
        return Response::Json(nlohmann::ordered_json{{"friends", state->connections}}.dump());
    });
    server.Route("DELETE", "/proximity/api/v1/connection/{id}", [state](const Request& request) {
        std::lock_guard lock(state->mutex);
        auto& list = state->connections;
        for (auto at = list.begin(); at != list.end(); ++at) {
            if ((*at)["proximityConnectionId"] != request.captures.at("id")) continue;
            list.erase(at);
            return Response::Json("{}");
        }
        return Response::Status(404);
    });
}

}  // namespace KIVO::Services
