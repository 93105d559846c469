/*
 * Keeps the configurations the app runs on and brings them up to date. The constructor fills them
 * from the cache folder or else from packaged files; `UpdateConfigurations` then asks the servers
 * through `DownloadConfig`, and the response handlers parse the text, swap in a new object and
 * call `Commit` to save it. A 304 or an empty body arrives as no text and leaves the held object
 * in place. Two records tie this together: `_validCaches` names the documents held whole, and
 * `_pendingLastModified` keeps a server's date back until its text has been parsed and saved.
 */
#include "core/configuration/configuration_manager.h"

#include "base/errors.h"
#include "base/files.h"
#include "base/log.h"
#include "base/strings.h"
#include "core/io/application_paths.h"
#include "core/io/settings_storage.h"
#include "core/localization/localization_manager.h"
#include "core/network/http_request_config.h"
#include "core/network/network_manager.h"
#include "core/settings/resources_manager.h"
#include "core/utilities/json_models.h"
#include "core/utilities/uri_extension.h"
#include "engine/engine.h"
#include "engine/resources.h"

namespace KIVO::Core::Configuration {
namespace {

using Network::HTTPRequestConfig;

constexpr const char* PACKAGED_FOLDER = "core/configurations/";

// The names are both compared with `supportedPlatformNames` and appended to packaged file names,
// so changing one means renaming files.
const char* PlatformName(Platform platform) {
    switch (platform) {
        case Platform::Android: return "Android";
        case Platform::IPhone: return "IPhone";
        case Platform::TvOS: return "TvOS";
        case Platform::WindowsEditor: return "WindowsEditor";
        case Platform::MacEditor: return "OSXEditor";
        case Platform::MacPlayer: return "OSXPlayer";
        case Platform::WindowsStore: return "WindowsStore";
        case Platform::Other: break;
    }
    return "Other";
}

// Addresses without "/go/" pass unchanged. On Android "x/go/app" becomes "x/go/app/android"; the
// slash is added first when it is missing.
std::string PlatformWord(std::string url) {
    if (!Contains(url, "/go/")) return url;
    if (url.empty() || url.back() != '/') url += "/";
    switch (CurrentHost().RunningPlatform()) {
        case Platform::Android: return url + "android";
        case Platform::IPhone: return url + "ios";
        case Platform::TvOS: return url + "tvos";
        case Platform::WindowsEditor:
            Log::Warning(
                "We're in Windows Editor, but we can't know the editor build target, so we're appending "
                "'android' platform to the application configuration GO URL");
            return url + "android";
        case Platform::MacEditor:
            Log::Warning(
                "We're in OSX Editor, but we can't know the editor build target, so we're appending 'ios' "
                "platform to the application configuration GO URL");
            return url + "ios";
        default: return url;
    }
}

// Throws for an address that is empty, does not parse, is no network address or is not HTTPS, in
// that order, so the message tells of the first failing check.
void ValidateConfigurationUrl(const std::string& url) {
    if (url.empty()) throw ArgumentNullException("configurationURL");
    try {
        Uri::Parse(url);
    } catch (const UriFormatException& error) {
        throw UriFormatException("The configuration URL '" + url +
                                 "' is invalid, please ensure that you have entered the correct URL. "
                                 "Reported error: '" +
                                 error.what() + "'.");
    }
    if (!Extensions::URIExtension::IsValidNetworkURL(url)) {
        throw UriFormatException("The configuration URL '" + url +
                                 "' is invalid, please ensure that you have entered the correct URL.");
    }
    if (!Extensions::URIExtension::IsSecure(url)) {
        throw UriFormatException("The configuration URL can only be used with the HTTPS protocol.");
    }
}

// Has no header map, so `DownloadConfig` makes a fresh one for it.
std::shared_ptr<HTTPRequestConfig> PlainGet(const std::string& uri) {
    return std::make_shared<HTTPRequestConfig>(Network::HTTPMethod::GET, uri, std::nullopt, nullptr, nullptr, nullptr,
                                               true, false, 0, Network::SpecialNetworkObjectHandling::None);
}

}  // namespace

template <class T>
T ConfigurationManager::CreateConfig(const std::string& json) {
    return JSON::ContractResolvers::PrivateSettersContractResolver::Read<T>(json);
}

ConfigurationManager::ConfigurationManager(Network::INetworkManager& networkManager, ResourcesManager& resourcesManager,
                                           IO::ISettingsStorage& settingsStorage)
    : _networkManager(networkManager), _resourcesManager(resourcesManager), _settingsStorage(settingsStorage) {
    _isAppConfigDownloaded = false;
    // Must leave a configuration in place, from the cache or the package, since later code
    // dereferences `applicationConfiguration` without a test. A missing packaged file throws out
    // of the constructor.
    LoadApplicationConfiguration();
    const KIVOFixedSettingsInstaller& fixed = _resourcesManager.KivoSettings();
    openidConfigSettings = fixed.openIDConfigurationSettings;
    urlConfigSettings = fixed.urlConfigurationSettings;
    jwksConfigSettings = fixed.jwksConfigurationSettings;
    // The settings are copied before this call because it finds the cached and packaged files by
    // them.
    LoadLoginConfiguration(openidConfigSettings, openIDConfiguration);
    LoadLoginConfiguration(urlConfigSettings, urlConfiguration);
    LoadLoginConfiguration(jwksConfigSettings, jWKSConfiguration);
}

// Off on tvOS: nothing is read from or written to the cache folder there, and no locale is stored
// after a download.
bool ConfigurationManager::UsesCache() const {
    return CurrentHost().RunningPlatform() != Platform::TvOS;
}

std::optional<std::string> ConfigurationManager::ReadCache(const ConfigurationSettings& settings) const {
    if (!UsesCache()) return std::nullopt;
    return TryReadFile(Utilities::ApplicationPaths::GetCachedConfigsPaths() / settings.configurationName);
}

void ConfigurationManager::WriteCache(const ConfigurationSettings& settings, const std::string& text) const {
    if (UsesCache())
        WriteFileAtomically(Utilities::ApplicationPaths::GetCachedConfigsPaths() / settings.configurationName, text);
}

std::string ConfigurationManager::ReadPackaged(const ConfigurationSettings& settings) const {
    const std::string platform = PlatformName(CurrentHost().RunningPlatform());
    const auto& listed = settings.supportedPlatformNames;
    const bool own = std::find(listed.begin(), listed.end(), platform) != listed.end();
    // The name "app" on a listed IPhone gives "appIPhone"; an unlisted platform gets
    // `defaultSuffix` instead.
    const std::string name = settings.configurationName + (own ? platform : settings.defaultSuffix);
    const auto file = Resources().FindFile(PACKAGED_FOLDER + name, ".json");
    if (file.empty()) throw NoBundledConfigurationException("There is no packaged configuration " + name);
    return ReadFile(file);
}

std::string ConfigurationManager::CurrentFullLocale() const {
    const auto& manager = LocalizationManager::Instance();
    return manager ? manager->CurrentLocale().FullLocale() : "";
}

std::string ConfigurationManager::CurrentSiteCoreLocale() const {
    const auto& manager = LocalizationManager::Instance();
    return manager ? manager->CurrentLocale().SiteCoreLocale() : "";
}

void ConfigurationManager::LoadApplicationConfiguration() {
    appConfigSettings = _resourcesManager.KivoSettings().applicationConfigurationSettings;
    if (const auto cached = ReadCache(appConfigSettings); cached && !cached->empty()) {
        // Text that does not parse is logged and dropped, and the packaged file takes over below.
        try {
            applicationConfiguration = std::make_shared<ApplicationConfiguration>(*cached);
        } catch (const std::exception&) {
            Log::Error("Cached application configuration is corrupted");
        }
    }
    // The name is recorded only for a cached text. A packaged one is not recorded, so the next
    // request asks for the whole document instead of for changes.
    if (applicationConfiguration) {
        _validCaches.insert(appConfigSettings.configurationName);
    } else {
        applicationConfiguration = std::make_shared<ApplicationConfiguration>(ReadPackaged(appConfigSettings));
    }
}

template <class T>
void ConfigurationManager::LoadLoginConfiguration(const ConfigurationSettings& settings,
                                                  std::shared_ptr<const T>& configuration) {
    if (const auto cached = ReadCache(settings); cached && !cached->empty()) {
        try {
            configuration = std::make_shared<T>(CreateConfig<T>(*cached));
            _validCaches.insert(settings.configurationName);
        } catch (const std::exception&) {
            Log::Error("Cached open id configuration is corrupted");
        }
    }
    // With the login service off and no usable cache the pointer stays null, so its users must
    // test it.
    if (!configuration && _resourcesManager.GetServicesConfiguration().useLoginService) {
        configuration = std::make_shared<T>(CreateConfig<T>(ReadPackaged(settings)));
    }
}

void ConfigurationManager::FinalApplicationConfigurationLoaded(
    Owner owner, std::function<void(const ApplicationConfiguration&)> handler) {
    if (!handler) return;
    // After the first update has ended, the handler runs right away and is not subscribed.
    if (_isAppConfigDownloaded) return handler(*applicationConfiguration);
    _finalApplicationConfigurationLoaded.Subscribe(std::move(owner), std::move(handler));
}

void ConfigurationManager::RaiseFinalLoaded() {
    _finalApplicationConfigurationLoaded.RaiseThrough([](const auto& call) { Guarded(call); },
                                                      *applicationConfiguration);
    _isAppConfigDownloaded = true;
}

void ConfigurationManager::UpdateConfigurations() {
    const CoreConfiguration& core = _resourcesManager.GetCoreConfiguration();
    // Success and failure both end in `RaiseFinalLoaded`, so those waiting for the final
    // configuration are told either way.
    DownloadConfig(PlainGet(core.ApplicationConfigurationURL()), core.UseLocaleForAppConfigUrl(), appConfigSettings)
        .Then(this, [this](const std::optional<std::string>& text) { OnApplicationConfigurationDownloaded(text); })
        .Catch(this, [this](const std::exception& error) { OnApplicationConfigurationFailed(error); });
    if (!_resourcesManager.GetServicesConfiguration().useLoginService) return;

    // The addresses come from the documents held at this point: neither the application
    // configuration nor the discovery document being downloaded is awaited.
    const ApplicationConfiguration& current = *applicationConfiguration;
    DownloadLoginConfiguration(current.OpenIdConfigDownloadUrl(), openidConfigSettings, openIDConfiguration);
    const std::optional<std::string> urlConfiguration =
        current.UrlConfigurationDownloadAbsoluteUrl()
            ? std::optional(*current.UrlConfigurationDownloadAbsoluteUrl() + "?Culture=" + CurrentSiteCoreLocale() +
                            "&ClientId=" + current.Clientid().value_or(""))
            : std::nullopt;
    DownloadLoginConfiguration(urlConfiguration, urlConfigSettings, this->urlConfiguration);
    DownloadLoginConfiguration(openIDConfiguration ? std::optional(openIDConfiguration->JWKSEndpoint) : std::nullopt,
                               jwksConfigSettings, jWKSConfiguration);
}

// `configuration` must be a field of the manager, because the handler writes through the reference
// when the response arrives.
template <class T>
void ConfigurationManager::DownloadLoginConfiguration(const std::optional<std::string>& url,
                                                      const ConfigurationSettings& settings,
                                                      std::shared_ptr<const T>& configuration) {
    // An absent address throws to the caller at once rather than rejecting.
    if (!url) throw ArgumentNullException("configurationURL");
    DownloadConfig(PlainGet(*url), false, settings)
        .Then(this,
              [this, settings, &configuration](const std::optional<std::string>& text) {
                  if (text) {
                      // Parsing comes before `Commit`: text that cannot be read throws here and
                      // reaches neither the cache nor the stored date.
                      configuration = std::make_shared<T>(CreateConfig<T>(*text));
                      Commit(settings, *text);
                  }
                  // Stored even when there was nothing new, so that the next request sees the same
                  // locale and keeps its date.
                  if (UsesCache()) _settingsStorage.SetString(settings.localeKey, CurrentFullLocale());
              })
        .Catch(this, [](const std::exception& error) {
            Log::Info(std::string("A login configuration was not updated: ") + error.what());
        });
}

Promise<> ConfigurationManager::RefetchKeySet() {
    // `Try` turns a missing discovery document or a bad address into a rejection. The request goes
    // past `DownloadConfig` and carries no `If-Modified-Since`, so it asks for the whole key set.
    return Promise<Network::HTTPResponse>::Try([this] {
               if (!openIDConfiguration) throw std::runtime_error("There is no OpenID configuration");
               const std::string url = openIDConfiguration->JWKSEndpoint;
               ValidateConfigurationUrl(url);
               auto headers = std::make_shared<HeaderMap>();
               headers->Set("Accept", "application/json");
               return _networkManager.HTTPService().Get(url, nullptr, headers, false, 0, false);
           })
        .Then(this, [this](const Network::HTTPResponse& response) {
            jWKSConfiguration = std::make_shared<JWKSConfiguration>(CreateConfig<JWKSConfiguration>(response.Text()));
            Commit(jwksConfigSettings, response.Text());
        });
}

void ConfigurationManager::Commit(const ConfigurationSettings& settings, const std::string& text) {
    // The order matters: the date is saved last, so a write that throws cannot leave a date that
    // vouches for text the cache lacks.
    WriteCache(settings, text);
    _validCaches.insert(settings.configurationName);
    const auto pending = _pendingLastModified.find(settings.backendCacheIDKey);
    if (pending != _pendingLastModified.end()) {
        _settingsStorage.SetString(settings.backendCacheIDKey, pending->second);
        _pendingLastModified.erase(pending);
    }
}

void ConfigurationManager::OnApplicationConfigurationDownloaded(const std::optional<std::string>& text) {
    if (text) {
        // The new object is complete before it replaces the old, so a document that fails to parse
        // leaves the old one in use.
        applicationConfiguration = std::make_shared<ApplicationConfiguration>(*text);
        Commit(appConfigSettings, *text);
    }
    if (UsesCache()) _settingsStorage.SetString(appConfigSettings.localeKey, CurrentFullLocale());
    // Raised even without new text, with the held configuration; handlers of the change event run
    // before those of the final one.
    ApplicationConfigurationChanged.RaiseThrough([](const auto& call) { Guarded(call); }, *applicationConfiguration);
    RaiseFinalLoaded();
}

void ConfigurationManager::OnApplicationConfigurationFailed(const std::exception& error) {
    Log::Info(error.what());
    RaiseFinalLoaded();
}

// Resolves with the new text, or with nothing when the held document should stay. A null request
// or a bad address throws at once instead of rejecting.
Promise<std::optional<std::string>> ConfigurationManager::DownloadConfig(
    const std::shared_ptr<HTTPRequestConfig>& requestConfig, bool applyLocale, const ConfigurationSettings& settings) {
    if (!requestConfig) throw ArgumentNullException("requestConfig");
    // After a change of language the stored date belongs to the other language's text; clearing it
    // makes the next request ask for the whole document.
    if (_settingsStorage.GetString(settings.localeKey) != CurrentFullLocale()) {
        _settingsStorage.SetString(settings.backendCacheIDKey, "");
    }
    std::string url = requestConfig->FullUri();
    ValidateConfigurationUrl(url);

    if (applyLocale) {
        const std::string domain = _resourcesManager.GetCoreConfiguration().ConfigurationServiceDomain() + "/";
        const std::string inserted = CurrentSiteCoreLocale() + "/";
        // Puts the locale after each occurrence of the domain: with "host/" and "en/", "host/app"
        // becomes "host/en/app". The search resumes behind the inserted part, so no place is
        // handled twice.
        for (size_t at = url.find(domain); at != std::string::npos;
             at = url.find(domain, at + domain.size() + inserted.size())) {
            url.insert(at + domain.size(), inserted);
        }
    }
    // Appends to the end of the text, so it must run before the query parameter is added below.
    url = PlatformWord(url);

    // A map the caller supplied is shared, not copied, so the headers set below show up in it too.
    auto headers = requestConfig->Headers ? requestConfig->Headers : std::make_shared<HeaderMap>();
    const std::string lastModified = _settingsStorage.GetString(settings.backendCacheIDKey);
    // The question "anything newer than what I hold?" is only honest while what is held is whole.
    if (!lastModified.empty() && _validCaches.contains(settings.configurationName) && ReadCache(settings)) {
        // On tvOS `ReadCache` gives nothing, so this header is never sent there.
        headers->Set("If-Modified-Since", lastModified);
    }
    headers->Set("Accept", "application/json");
    headers->Set("Content-Type", "application/json");
    url = Extensions::URIExtension::AddOrUpdateValueForQueryParameter(url, "format", "json");

    auto sent =
        std::make_shared<HTTPRequestConfig>(Network::HTTPMethod::GET, url, std::nullopt, nullptr, headers, nullptr,
                                            true, false, 0, Network::SpecialNetworkObjectHandling::None);
    // The request sent is a new object; this lets an abort of the caller's request reach it.
    requestConfig->AbortInt = [sent] { sent->Abort(); };

    // Taken before sending, so a 304 is judged by what was held when the question was asked.
    const bool heldWhole = _validCaches.contains(settings.configurationName);
    return _networkManager.HTTPService()
        .Request(sent)
        .Then(this,
              [this, settings, heldWhole](const Network::HTTPResponse& response) -> std::optional<std::string> {
                  const std::string* modified =
                      response.Headers() ? response.Headers()->Find("LAST-MODIFIED") : nullptr;
                  if (response.Status() == 304) {
                      Log::Info("No new configuration was found on the remote. Using the existing configuration.");
                      if (modified && heldWhole) _settingsStorage.SetString(settings.backendCacheIDKey, *modified);
                      return std::nullopt;
                  }
                  // Held back, not stored: `Commit` saves it once the text has been parsed. A date
                  // stored now, with the text then refused, would make the next request skip a
                  // document that was never kept.
                  if (modified) _pendingLastModified[settings.backendCacheIDKey] = *modified;
                  if (!response.Text().empty()) return response.Text();
                  Log::Warning(
                      "The configuration response did not contain a body and no error was reported from the "
                      "backend. The HTTP status code was '" +
                      Network::HttpStatusCodeExtensions::Name(response.Status()) + "'.");
                  return std::nullopt;
              })
        .Catch<Network::CoreNetworkException>(
            this, [](const Network::CoreNetworkException& error) -> std::optional<std::string> {
                std::string message = "Failed to download a configuration with status code: '" +
                                      Network::HttpStatusCodeExtensions::Name(error.Response().Status()) + "'";
                if (!error.Response().Error().empty())
                    message += ". Error message: '" + error.Response().Error() + "'.";
                Log::Warning(message);
                // Logging does not settle the failure: it is thrown on to the caller's own
                // `Catch`.
                throw;
            });
}

// The template's body is in this source file, so other source files can link against these three
// types alone.
template OpenIDConfiguration ConfigurationManager::CreateConfig<OpenIDConfiguration>(const std::string&);
template UrlConfiguration ConfigurationManager::CreateConfig<UrlConfiguration>(const std::string&);
template JWKSConfiguration ConfigurationManager::CreateConfig<JWKSConfiguration>(const std::string&);

}  // namespace KIVO::Core::Configuration
