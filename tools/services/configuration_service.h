#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "services/http/server.h"

namespace KIVO::Services {

/// The application configuration service and the account login's three documents. The application configuration
/// is served per locale at "/{locale}/configuration/go/{platform}" with a Last-Modified, and answers 304 to an
/// If-Modified-Since that names the current version. Tests change what it serves through this object; safe on any
/// thread.
class ConfigurationService {
public:
    /// The document that the service starts with: tracking on, no kill switch, endpoints on `baseUrl`.
    static std::string DefaultDocument(const std::string& baseUrl, const std::string& locale);

    /// Adds the routes to `server`, which must outlive nothing of this but the routes themselves.
    static std::shared_ptr<ConfigurationService> AddTo(Server& server);

    /// Serves `document` for `locale` (or every locale, for "*") from now on, with a new Last-Modified.
    void Publish(const std::string& locale, std::string document);
    /// The Last-Modified that goes with the document of `locale` now.
    std::string LastModified(const std::string& locale) const;

private:
    struct Entry {
        std::string document;
        std::string lastModified;
    };
    Response Answer(const Request& request, const std::string& locale, const std::string& baseUrl);

    mutable std::mutex _mutex;
    std::map<std::string, Entry> _documents;  ///< by locale; "*" for the rest
    int _revision = 0;
};

}  // namespace KIVO::Services
