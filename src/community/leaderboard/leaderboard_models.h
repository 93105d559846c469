#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/guid.h"

namespace KIVO::Core::Configuration {
class ApplicationConfiguration;
}

namespace KIVO::Core {

enum class ScoreType { Regional = 0, Global = 1, Friends = 2 };

/// The body of a score submission, written in this order.
struct HighScoreRequest {
    std::string Game;
    int64_t Score = 0;
    std::string Culture;
    std::string Created;  ///< "MM/dd/yyyy HH:mm:ss", UTC, whole seconds
    /// What `Created` stands for, in seconds since 1970-01-01 UTC; not sent.
    int64_t createdSeconds = 0;

    void ListMembers(auto& member) {
        member("Game", Game);
        member("Score", Score);
        member("Culture", Culture);
        member("Created", Created);
    }
};

/// One leaderboard entry.
struct Score {
    int64_t Value = 0;
    bool IsCurrentUser = false;
    int Position = 0;
    std::string DisplayName;
    std::optional<Guid> UserId;
    std::string Culture;  ///< the culture's name, such as "en-US"
    std::string Created;

    void ListMembers(auto& member) {
        member("Score", Value);
        member("IsCurrentUser", IsCurrentUser);
        member("Position", Position);
        member("DisplayName", DisplayName);
        member("UserId", UserId);
        member("Culture", Culture);
        member("Created", Created);
    }
};

/// The leaderboard section of the application configuration.
struct ApplicationConfigurationLeaderboards {
    struct Leaderboards {
        std::string ServiceEndpoint;  ///< ends in "/"
    };
    /// Read anew; nothing when the configuration has no raw document or no such section.
    static std::optional<Leaderboards> GetLeaderboards(const Configuration::ApplicationConfiguration* configuration);
};

}  // namespace KIVO::Core
