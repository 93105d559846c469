/*
 * Wraps the account services in functions that ask anew at each call, so a later sign-in or
 * sign-out shows without rebuilding them.
 */
#include "community/common/account_bridge.h"

#include "community/account/kivoid_service.h"
#include "community/account/profile_service.h"

namespace KIVO::Community {

std::function<bool()> SignedInOf(const KIVOID::IKIVOIDService& service) {
    return [&service] { return service.IsAuthenticated(); };
}

std::function<std::string()> UserIdOf(const KIVOID::IProfileService& service) {
    return [&service]() -> std::string {
        // Fetched once, so the test and the read use one profile.
        const auto profile = service.UserProfile();
        return profile ? profile->UserID() : std::string();
    };
}

}  // namespace KIVO::Community
