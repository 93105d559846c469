#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "base/event.h"
#include "base/promise.h"
#include "core/authentication/account_configurations.h"
#include "core/configuration/application_configuration.h"
#include "core/settings/fixed_settings.h"

namespace KIVO::Core {
class ResourcesManager;
namespace IO {
class ISettingsStorage;
}
namespace Network {
class INetworkManager;
class HTTPRequestConfig;
}  // namespace Network
}  // namespace KIVO::Core

namespace KIVO::Core::Configuration {

/// Owns the four remote configurations: the application configuration and the account login's three documents.
/// Each is loaded when the manager is made, from its cache file or else its packaged copy; `UpdateConfigurations`
/// downloads fresh copies once per run with If-Modified-Since. Main thread only.
///
/// What a download changes: a document replaces the current one and its cache file (atomically) only once it has
/// parsed, and only then is its Last-Modified kept, so a bad answer can never hide a later one behind 304. The
/// If-Modified-Since goes out only while the cache file is there and parses.
class ConfigurationManager : public Tracked {
public:
    /// The three outlive the manager. Throws what a missing or malformed packaged copy gives.
    ConfigurationManager(Network::INetworkManager& networkManager, ResourcesManager& resourcesManager,
                         IO::ISettingsStorage& settingsStorage);

    /// The start-up download. Throws at the call for a configuration address that is no https URL.
    void UpdateConfigurations();

    /// One download: the text of a new document, or nothing after a 304 or an empty body.
    Promise<std::optional<std::string>> DownloadConfig(const std::shared_ptr<Network::HTTPRequestConfig>& requestConfig,
                                                       bool applyLocale, const ConfigurationSettings& settings);

    template <class T>
    static T CreateConfig(const std::string& json);

    /// Fetches the key set again from the discovery document's "jwks_uri", past every cache, and keeps it as the
    /// start-up download would. For an ID token that names a key id which the held set lacks: the provider has
    /// rotated its signing keys since the set was fetched.
    Promise<> RefetchKeySet();

    /// Called at once, and not kept, once the start-up download has ended.
    void FinalApplicationConfigurationLoaded(Owner owner, std::function<void(const ApplicationConfiguration&)> handler);
    bool IsAppConfigDownloaded() const { return _isAppConfigDownloaded; }

    /// Never null after construction.
    std::shared_ptr<const ApplicationConfiguration> applicationConfiguration;
    std::shared_ptr<const OpenIDConfiguration> openIDConfiguration;
    std::shared_ptr<const UrlConfiguration> urlConfiguration;
    std::shared_ptr<const JWKSConfiguration> jWKSConfiguration;

    /// After every completed start-up download, a 304 included.
    Event<const ApplicationConfiguration&> ApplicationConfigurationChanged;

    ConfigurationSettings appConfigSettings, openidConfigSettings, urlConfigSettings, jwksConfigSettings;

private:
    void LoadApplicationConfiguration();
    template <class T>
    void LoadLoginConfiguration(const ConfigurationSettings& settings, std::shared_ptr<const T>& configuration);
    template <class T>
    void DownloadLoginConfiguration(const std::optional<std::string>& url, const ConfigurationSettings& settings,
                                    std::shared_ptr<const T>& configuration);
    void OnApplicationConfigurationDownloaded(const std::optional<std::string>& text);
    void OnApplicationConfigurationFailed(const std::exception& error);
    void RaiseFinalLoaded();
    /// Writes the cache file, and only then keeps the Last-Modified that came with the document.
    void Commit(const ConfigurationSettings& settings, const std::string& text);

    std::optional<std::string> ReadCache(const ConfigurationSettings& settings) const;
    void WriteCache(const ConfigurationSettings& settings, const std::string& text) const;
    std::string ReadPackaged(const ConfigurationSettings& settings) const;
    bool UsesCache() const;
    std::string CurrentFullLocale() const;
    std::string CurrentSiteCoreLocale() const;

    Network::INetworkManager& _networkManager;
    ResourcesManager& _resourcesManager;
    IO::ISettingsStorage& _settingsStorage;
    bool _isAppConfigDownloaded = false;
    Event<const ApplicationConfiguration&> _finalApplicationConfigurationLoaded;
    /// Configurations whose cache file parsed, by `configurationName`.
    std::set<std::string> _validCaches;
    /// Last-Modified answers whose documents are not in the cache yet, by `backendCacheIDKey`.
    std::map<std::string, std::string> _pendingLastModified;
};

}  // namespace KIVO::Core::Configuration
