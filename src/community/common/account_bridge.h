#pragma once

#include <functional>
#include <string>

namespace KIVO::KIVOID {
class IKIVOIDService;
class IProfileService;
}  // namespace KIVO::KIVOID

// The community clients see the account service only through these two functions, so that their own files need none
// of the account headers.
namespace KIVO::Community {

/// Reads `IsAuthenticated` of `service`, which outlives the function, at each call.
std::function<bool()> SignedInOf(const KIVOID::IKIVOIDService& service);
/// The current profile's `UserID`, or "" while there is no profile; `service` outlives the function.
std::function<std::string()> UserIdOf(const KIVOID::IProfileService& service);

}  // namespace KIVO::Community
