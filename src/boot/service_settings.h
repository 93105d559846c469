#pragma once

#include <string>

#include "catalog_data/catalog_service_settings.h"
#include "community/account/account_steps.h"
#include "community/common/community_settings.h"

namespace KIVO::Boot {

class SettingsFile;

/// The addresses, keys and secrets of the in-house services that the settings file gives, beside the packaged
/// configurations. The packaged default points at the local services.
struct ServiceSettings {
    /// A PEM file of one more certificate authority to trust, such as the local services' own; TLS is verified always.
    std::string extraCaFile;
    /// Which camera the page tracker sees through: "desk", "webcam[:N]", "video:FILE" or "folder:DIR".
    std::string camera = "desk";
    Catalog::CatalogServiceSettings catalog;
    /// The two deployments of product registration: https, no closing "/".
    std::string productRegistrationUrl, productRegistrationRegionalUrl;
    KIVOID::AccountSettings account;
    Community::CommunitySettings community;
    /// A page that answers whenever the internet does: the app's network monitor asks it when the system reports no
    /// network at all. Empty: the system's word is taken as it is.
    std::string connectivityCheckUrl;

    /// Declares every key under "services.".
    void Declare(SettingsFile& file);
};

/// Puts the services of the layers above the core into the root object's creation steps, and points the web client
/// at the extra certificate. Call once an engine runs and before a scene builds the root.
void InstallServices(const ServiceSettings& settings);
/// What `InstallServices` was given in this engine, for the scenes that build on it.
const ServiceSettings& InstalledServices();

}  // namespace KIVO::Boot
