#include <mutex>
#include <vector>

#include <nlohmann/json.hpp>

#include "services/community_services.h"

namespace KIVO::Services {

namespace {

struct Friend {
    std::string id, name;
};

struct FriendsState {
    std::mutex mutex;
    std::vector<Friend> accepted{{"7d1f3a10-0000-4000-8000-000000000001", "Robin Tinker"},
                                 {"7d1f3a10-0000-4000-8000-000000000002", "Sasha Builder"}};
    std::vector<Friend> pending{{"7d1f3a10-0000-4000-8000-000000000003", "Kim Bricks"}};
};

std::string PageOf(const std::vector<Friend>& friends) {
    auto items = nlohmann::ordered_json::array();
    for (const Friend& item : friends) {
        items.push_back({{"userId", item.id}, {"displayName", item.name}, {"status", "Accepted"}});
    }
    return nlohmann::ordered_json{{"items", items}, {"offset", ""}, {"pageSize", 100}}.dump();
}

bool Signed(const Request& request) {
    return request.Header("Authorization").value_or("").starts_with("Bearer ");
}

/// Takes the friend of `id` out of `from`; an empty record when there is none.
Friend Take(std::vector<Friend>& from, const std::string& id) {
    for (auto at = from.begin(); at != from.end(); ++at) {
        if (at->id != id) continue;
        Friend taken = *at;
        from.erase(at);
        return taken;
    }
    return {};
}

}  // namespace

void AddFriendsService(Server& server) {
    auto state = std::make_shared<FriendsState>();
    const std::string base = "/friends/api/v1/friends/";
    server.Get(base + "{which}", [state](const Request& request) {
        if (!Signed(request)) return Response::Status(401);
        std::lock_guard lock(state->mutex);
        const std::string which = request.captures.at("which");
        if (which == "accepted") return Response::Json(PageOf(state->accepted));
        if (which == "pending") return Response::Json(PageOf(state->pending));
        return Response::Status(404);
    });
    server.Route("POST", base + "{id}", [state](const Request& request) {
        if (!Signed(request)) return Response::Status(401);
        return Response::Json("{}");
    });
    server.Route("PUT", base + "{id}/{action}", [state](const Request& request) {
        if (!Signed(request)) return Response::Status(401);
        std::lock_guard lock(state->mutex);
        const Friend taken = Take(state->pending, request.captures.at("id"));
        if (taken.id.empty()) return Response::Status(404);
        if (request.captures.at("action") == "accept") state->accepted.push_back(taken);
        return Response::Json("{}");
    });
    server.Route("DELETE", base + "{id}", [state](const Request& request) {
        if (!Signed(request)) return Response::Status(401);
        std::lock_guard lock(state->mutex);
        return Take(state->accepted, request.captures.at("id")).id.empty() ? Response::Status(404)
                                                                           : Response::Json("{}");
    });
}

}  // namespace KIVO::Services
