#pragma once

#include <string>

namespace KIVO::Catalog {

/// Where the catalogue's downloads and searches go, as the app's settings give them.
struct CatalogServiceSettings {
    std::string assetsUrl;         ///< the asset tree: app configuration, catalogues, animations; ends in "/"
    std::string searchServiceUrl;  ///< scheme and host of the product and theme search; no closing "/"
    std::string searchApiKey;      ///< sent as "x-api-key"; never logged
    std::string resizerUrl;        ///< the picture resizer

    void ListMembers(auto& member) {
        member("assetsUrl", assetsUrl);
        member("searchServiceUrl", searchServiceUrl);
        member("searchApiKey", searchApiKey);
        member("resizerUrl", resizerUrl);
    }
};

/// Points the asset paths and the resizer at the settings' addresses and keeps them for the scenes that add a
/// search client. Call once an engine runs and before a scene builds.
void InstallCatalogServices(const CatalogServiceSettings& settings);
/// What `InstallCatalogServices` was given in this engine; empty before.
const CatalogServiceSettings& InstalledCatalogServices();

}  // namespace KIVO::Catalog
