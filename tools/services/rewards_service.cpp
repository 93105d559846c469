#include <nlohmann/json.hpp>

#include "services/community_services.h"

namespace KIVO::Services {

namespace {

nlohmann::ordered_json RewardData(const std::string& name, const std::string& title, const std::string& how) {
    return {{"inactiveIconUrl", "icons/" + name + "-inactive.svg"},
            {"howYouGotIt", "You " + how + "."},
            {"description", title + ": a demo badge."},
            {"iconUrl", "icons/" + name + ".svg"},
            {"title", title},
            {"howToGetIt", "Badge unlocked when you " + how + "."},
            {"buttonTextUnlocked", "Nice!"},
            {"buttonTextInactive", "Not yet"}};
}

std::string Icon(const std::string& colour) {
    return "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"64\" height=\"64\"><circle cx=\"32\" cy=\"32\" "
           "r=\"28\" fill=\"" +
           colour + "\"/></svg>";
}

}  // namespace

void AddRewardsService(Server& server) {
    server.Get("/rewards/{locale}/api/v1/rewards", [](const Request& request) {
        if (!request.Header("Authorization")) return Response::Status(401);
        auto data = nlohmann::ordered_json::array(
            {{{"createdAt", 1767225600},
              {"rewarded", true},
              {"rewardTemplateName", "first-scan"},
              {"updatedAt", 1767225600},
              {"experience", "kivocatalog"},
              {"rewardData", RewardData("first-scan", "First scan", "scanned your first page")}},
             {{"createdAt", 1767225600},
              {"rewarded", false},
              {"rewardTemplateName", "five-favourites"},
              {"updatedAt", 1767225600},
              {"experience", "kivocatalog"},
              {"rewardData", RewardData("five-favourites", "Collector", "liked five products")}}});
        return Response::Json(nlohmann::ordered_json{{"data", data}}.dump());
    });
    server.Get("/rewards/{locale}/api/v1/reward-templates", [](const Request& request) {
        if (!request.Header("Authorization")) return Response::Status(401);
        auto data = nlohmann::ordered_json::array(
            {{{"criteria", {{"quantityType", "count"}, {"count", 5}, {"fieldCondition", {{"actionType", "like"}}}}},
              {"name", "five-favourites"},
              {"experience", "kivocatalog"},
              {"rewardData", RewardData("five-favourites", "Collector", "liked five products")}}});
        return Response::Json(nlohmann::ordered_json{{"data", data}}.dump());
    });
    server.Get("/rewards/icons/{name}", [](const Request& request) {
        const std::string name = request.captures.at("name");
        Response icon{200, Icon(name.find("inactive") != std::string::npos ? "#b0b0b0" : "#f2b705"), "image/svg+xml"};
        return icon;
    });
}

}  // namespace KIVO::Services
