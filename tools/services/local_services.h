#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "base/json.h"
#include "services/account_provider.h"
#include "services/configuration_service.h"
#include "services/http/server.h"

namespace KIVO::Services {

struct ServicesOptions {
    /// Where the certificate is kept.
    std::filesystem::path stateFolder;
    /// A tree that `kivo-content pack` wrote. Without one there is no catalogue.
    std::filesystem::path contentFolder;
    /// What the search service expects in "x-api-key".
    std::string searchKey;
    /// 0 takes a free one.
    int port = 0;
};

/// "/probe": a small page that tells the app it is online.
void AddProbeService(Server& server, const ServicesOptions& options);
/// "/assets/...": the files of the content tree, and nothing outside it.
void AddContentService(Server& server, const ServicesOptions& options);
/// The product and theme search: POSTs of query documents, answered from the tree's "search" records, when they carry
/// the right "x-api-key".
void AddSearchService(Server& server, const ServicesOptions& options);
/// The search records of `file` ("products.json", "themes.json") that `kivo-content pack` wrote into the tree, with
/// "{base}" in their addresses standing for `base`, this server's address. None where the tree has no such file.
std::vector<Json> SearchRecords(const std::filesystem::path& folder, const std::string& file, const std::string& base);
/// "/resize?width=W&imageUrl=URL": a picture of the tree's "pictures", scaled to W pixels wide.
void AddImageResizerService(Server& server, const ServicesOptions& options);

/// Every web service that the app talks to, on one server. A service is one file with one function that adds its
/// routes; the constructor calls them all.
class LocalServices final : public Server {
public:
    explicit LocalServices(const ServicesOptions& options);
    /// Stops serving before the services that the routes use go.
    ~LocalServices();

    std::shared_ptr<ConfigurationService> configuration;
    /// Its routes use it for as long as the server runs.
    std::shared_ptr<AccountProvider> accountProvider;
};

}  // namespace KIVO::Services
