#pragma once

#include <string>
#include <vector>

namespace KIVO::Tests {

// Assets of the library's own configuration tests; nothing reads them at run time.

/// The members that each service needs of the application configuration, by `Fields`.
struct RequiredFields {
    enum class Fields {
        GENERAL = 0,
        KIVOID = 1,
        FRIENDS = 2,
        LEADERBOARDS = 3,
        APP_STATE = 4,
        TRUVO = 5,
        GALLERY = 6,
        REWARDS = 7
    };
    struct FieldsArray {
        std::vector<std::string> fields;
        void ListMembers(auto& member) { member("fields", fields); }
    };
    std::vector<FieldsArray> requiredFields;
    void ListMembers(auto& member) { member("requiredFields", requiredFields); }
};

/// Which configuration address and services a configuration test checks.
struct TestFieldsConfig {
    std::string goUrl;
    bool useAnotherGOurl = false;
    std::string overrideGOurl;
    bool useKivoIdService = false, useFriendsService = false, useLeaderboadsService = false, useAppStateService = false,
         useTruvoService = false, useGalleryService = false, useRewardsService = false;
    std::vector<int> servicesUsed;

    void ListMembers(auto& member) {
        member("goUrl", goUrl);
        member("useAnotherGOurl", useAnotherGOurl);
        member("overrideGOurl", overrideGOurl);
        member("useKivoIdService", useKivoIdService);
        member("useFriendsService", useFriendsService);
        member("useLeaderboadsService", useLeaderboadsService);
        member("useAppStateService", useAppStateService);
        member("useTruvoService", useTruvoService);
        member("useGalleryService", useGalleryService);
        member("useRewardsService", useRewardsService);
        member("servicesUsed", servicesUsed);
    }
};

}  // namespace KIVO::Tests
