#include <algorithm>

#include <nlohmann/json.hpp>

#include "services/community_services.h"

namespace KIVO::Services {

namespace {

struct DemoUser {
    const char* id;
    const char* name;
};
constexpr DemoUser DEMO_USERS[] = {{"7d1f3a10-0000-4000-8000-000000000001", "Robin Tinker"},
                                   {"7d1f3a10-0000-4000-8000-000000000002", "Sasha Builder"},
                                   {"7d1f3a10-0000-4000-8000-000000000003", "Kim Bricks"},
                                   {"7d1f3a10-0000-4000-8000-000000000004", "Alex Rocket"}};

std::string Lower(std::string text) {
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

void AddUserSearchService(Server& server) {
    server.Post("/search/api/v3/kivoid_account/_search", [](const Request& request) {
        const auto query = nlohmann::json::parse(request.body, nullptr, false);
        const auto* words =
            query.is_discarded() ? nullptr : &query["query"]["bool"]["should"][1]["match"]["displayName"];
        if (!words || !words->is_string()) return Response::Status(400, "no query");
        const std::string wanted = Lower(words->get<std::string>());
        auto hits = nlohmann::ordered_json::array();
        for (const DemoUser& user : DEMO_USERS) {
            if (wanted.empty() || Lower(user.name).find(wanted) == std::string::npos) continue;
            hits.push_back({{"_source", {{"publicUserId", user.id}, {"displayName", user.name}}}});
        }
        return Response::Json(nlohmann::ordered_json{{"hits", {{"hits", hits}}}}.dump());
    });
}

}  // namespace KIVO::Services
