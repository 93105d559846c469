#include <cmath>

#include <nlohmann/json.hpp>
#include <stb/stb_image_write.h>

#include "base/crypto.h"
#include "services/community_services.h"

namespace KIVO::Services {

namespace {

/// A demo badge: its template name, title, how it is earned, whether the demo user holds it, and its experience.
struct Badge {
    const char *name, *title, *how;
    bool held;
    const char* experience;
};

/// Six of the catalogue app's own, held or not, and three of other apps, two of them held.
constexpr Badge BADGES[] = {
    {"first-scan", "First scan", "scanned your first page", true, "KivoCatalog"},
    {"lighthouse-keeper", "Lighthouse keeper", "built the lighthouse", true, "KivoCatalog"},
    {"fire-crew", "Fire crew", "built the fire engine", true, "KivoCatalog"},
    {"five-favourites", "Collector", "liked five products", false, "KivoCatalog"},
    {"space-cadet", "Space cadet", "built the rocket", false, "KivoCatalog"},
    {"night-owl", "Night owl", "built a model after dark", false, "KivoCatalog"},
    {"story-teller", "Story teller", "finished a story", true, "KivoStories"},
    {"painter", "Painter", "painted a model", true, "KivoStudio"},
    {"speedster", "Speedster", "won a race", false, "KivoRacing"},
};

nlohmann::ordered_json RewardData(const Badge& badge) {
    const std::string name = badge.name, how = badge.how, title = badge.title;
    return {{"inactiveIconUrl", "icons/" + name + "-inactive.png"},
            {"howYouGotIt", "You " + how + "."},
            {"description", title + ": a demo badge."},
            {"iconUrl", "icons/" + name + ".png"},
            {"title", title},
            {"howToGetIt", "Badge unlocked when you " + how + "."},
            {"buttonTextUnlocked", "Nice!"},
            {"buttonTextInactive", "Not yet"}};
}

/// A round medal with a five-pointed star: in the badge's own colour, from the digest of its name, or grey when
/// it is the picture of a badge not held yet.
std::string Icon(const std::string& name, bool inactive) {
    constexpr int SIZE = 128;
    const std::string digest = Sha256(name);
    const unsigned char base[3] = {static_cast<unsigned char>(120 + digest[0] % 120),
                                   static_cast<unsigned char>(80 + digest[1] % 140),
                                   static_cast<unsigned char>(60 + digest[2] % 160)};
    std::vector<unsigned char> pixels(static_cast<size_t>(SIZE * SIZE * 4));
    for (int y = 0; y < SIZE; ++y) {
        for (int x = 0; x < SIZE; ++x) {
            const float dx = x + 0.5f - SIZE / 2.0f, dy = SIZE / 2.0f - (y + 0.5f);
            const float radius = std::sqrt(dx * dx + dy * dy) / (SIZE / 2.0f);
            // A star's edge lies between radius 0.3 and 0.7, by the angle within each of its five points.
            const float angle = std::atan2(dx, dy);
            const float point = std::abs(std::remainder(angle, 2.0f * 3.14159265f / 5)) / (3.14159265f / 5);
            const bool star = radius < 0.7f - 0.4f * point;
            unsigned char* pixel = &pixels[static_cast<size_t>((y * SIZE + x) * 4)];
            for (int c = 0; c < 3; ++c) {
                const unsigned char colour = inactive ? 190 : base[c];
                pixel[c] = star ? 255 : radius > 0.86f ? static_cast<unsigned char>(colour * 0.8f) : colour;
            }
            pixel[3] = radius < 1 ? 255 : 0;
        }
    }
    std::string png;
    stbi_write_png_to_func(
        [](void* context, void* data, int length) {
            static_cast<std::string*>(context)->append(static_cast<const char*>(data), length);
        },
        &png, SIZE, SIZE, 4, pixels.data(), SIZE * 4);
    return png;
}

}  // namespace

void AddRewardsService(Server& server) {
    server.Get("/rewards/{locale}/api/v1/rewards", [](const Request& request) {
        if (!request.Header("Authorization")) return Response::Status(401);
        auto data = nlohmann::ordered_json::array();
        for (const Badge& badge : BADGES) {
            data.push_back({{"createdAt", 1767225600},
                            {"rewarded", badge.held},
                            {"rewardTemplateName", badge.name},
                            {"updatedAt", 1767225600},
                            {"experience", badge.experience},
                            {"rewardData", RewardData(badge)}});
        }
        return Response::Json(nlohmann::ordered_json{{"data", data}}.dump());
    });
    server.Get("/rewards/{locale}/api/v1/reward-templates", [](const Request& request) {
        if (!request.Header("Authorization")) return Response::Status(401);
        auto data = nlohmann::ordered_json::array(
            {{{"criteria", {{"quantityType", "count"}, {"count", 5}, {"fieldCondition", {{"actionType", "like"}}}}},
              {"name", "five-favourites"},
              {"experience", "KivoCatalog"},
              {"rewardData", RewardData(BADGES[3])}}});
        return Response::Json(nlohmann::ordered_json{{"data", data}}.dump());
    });
    server.Get("/rewards/icons/{name}", [](const Request& request) {
        std::string name = request.captures.at("name");
        if (!name.ends_with(".png")) return Response::Status(404);
        name.resize(name.size() - 4);
        const bool inactive = name.ends_with("-inactive");
        if (inactive) name.resize(name.size() - 9);
        return Response{200, Icon(name, inactive), "image/png", {{"Cache-Control", "max-age=3600"}}};
    });
}

}  // namespace KIVO::Services
