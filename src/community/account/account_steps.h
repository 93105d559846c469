#pragma once

#include <string>

namespace KIVO::KIVOID {

/// What the app's settings give the account services beside the fixed settings asset.
struct AccountSettings {
    /// The guest-registration client (a GUID and 32 hexadecimal digits); secrets, never logged.
    std::string guestClientId, guestClientSecret;
    /// The identity service's base address, for the upgrade's one-time token.
    std::string identityServiceUrl;
    /// Where the loopback login's answer page sends the browser.
    std::string loopbackHomePage;
};

/// Puts the account services into the root's steps: the session over the host's secure store, the authentication
/// provider (handed to the HTTP service), the avatar and profile services, and the account service in the variant of
/// the host. Call before the root wakes.
void InstallAccountSteps(AccountSettings settings);

}  // namespace KIVO::KIVOID
