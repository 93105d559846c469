#pragma once

#include <string>

namespace KIVO::Community {

/// The addresses and the key of the community services that the app's settings hold (the friends, search and
/// leaderboard addresses come from the application configuration instead).
struct CommunitySettings {
    std::string proximityServiceUrl;        ///< absolute https address without a closing "/"
    std::string rewardsServiceUrl;          ///< absolute https address that ends in "/"
    std::string galleryServiceUrl;          ///< absolute https address that ends in "/"
    std::string codeSharingServiceUrl;      ///< absolute https address without a closing "/"
    std::string avatarInventoryServiceUrl;  ///< absolute https address without a closing "/"
    std::string searchServiceUrl;           ///< the search service, for the gallery's tag list; no closing "/"
    /// The 12 characters that the highscore service checks a submission's hash with.
    std::string leaderboardSubmissionKey;

    void ListMembers(auto& member) {
        member("proximityServiceUrl", proximityServiceUrl);
        member("rewardsServiceUrl", rewardsServiceUrl);
        member("galleryServiceUrl", galleryServiceUrl);
        member("codeSharingServiceUrl", codeSharingServiceUrl);
        member("avatarInventoryServiceUrl", avatarInventoryServiceUrl);
        member("searchServiceUrl", searchServiceUrl);
        member("leaderboardSubmissionKey", leaderboardSubmissionKey);
    }
};

}  // namespace KIVO::Community
