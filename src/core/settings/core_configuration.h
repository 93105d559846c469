#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"

namespace KIVO {
struct Sprite;
}

namespace KIVO::Core {

/// One entry of a configured locale list.
struct SupportedLocale {
    /// Lower case with "_" between the parts ("en_us"): the look-ups compare it with lower-cased texts.
    std::string Locale;
    std::string flagPath;  ///< resource path of the flag picture; may be empty
    bool isSupported = false;
    /// Loaded from `flagPath` when the asset is read; may be null.
    std::shared_ptr<Sprite> Flag;

    void ListMembers(auto& member) {
        member("Locale", Locale);
        member("Flag", flagPath);
        member("isSupported", isSupported);
    }
};

struct LocalizationConfiguration {
    std::vector<SupportedLocale> _supportedLocales, _extraLocales;

    const std::vector<SupportedLocale>& SupportedLocales() const { return _supportedLocales; }
    const std::vector<SupportedLocale>& ExtraLocales() const { return _extraLocales; }

    void ListMembers(auto& member) {
        member("supportedLocales", _supportedLocales);
        member("extraLocales", _extraLocales);
    }
};

enum class CornerLocation { LowerLeft = 0, LowerRight = 1, UpperLeft = 2, UpperRight = 3 };

/// The library's fixed settings: where the application configuration lives and which locales the app offers.
struct CoreConfiguration {
    std::string _applicationConfigurationUrl;
    bool _offlineMode = false;
    bool _useLocaleForAppConfigUrl = true;
    std::vector<SupportedLocale> _supportedLocales, _extraLocales;
    SupportedLocale _fallbackLocale, _overrideLocale;
    Color _brickLoadingColor{1, 1, 1, 1};  ///< nothing reads it
    std::string _startButtonSprite;        ///< resource path; may be empty
    CornerLocation _startButtonSpawnLocation = CornerLocation::LowerLeft;
    /// The configuration service's host: the locale goes in after it followed by "/".
    std::string _configurationServiceDomain;
    /// A page that is always up, asked with HEAD to learn whether the internet is reachable.
    std::string _connectivityProbeUrl;
    /// Base addresses of the app-state service (ending in "/api/v1") and the game-events service (ending in
    /// "/api/v1/").
    std::string _appStateEndpoint, _gameEventsEndpoint;

    const std::string& ApplicationConfigurationURL() const { return _applicationConfigurationUrl; }
    void SetApplicationConfigurationURL(std::string url) { _applicationConfigurationUrl = std::move(url); }
    bool OfflineMode() const { return _offlineMode; }
    void SetOfflineMode(bool offline) { _offlineMode = offline; }
    bool UseLocaleForAppConfigUrl() const { return _useLocaleForAppConfigUrl; }
    void SetUseLocaleForAppConfigUrl(bool use) { _useLocaleForAppConfigUrl = use; }
    const std::vector<SupportedLocale>& SupportedLocales() const { return _supportedLocales; }
    const std::vector<SupportedLocale>& ExtraLocales() const { return _extraLocales; }
    const SupportedLocale& FallbackLocale() const { return _fallbackLocale; }
    const SupportedLocale& OverrideLocale() const { return _overrideLocale; }
    CornerLocation StartButtonSpawnLocation() const { return _startButtonSpawnLocation; }
    /// A resource path; empty keeps the template's picture.
    const std::string& StartButtonSprite() const { return _startButtonSprite; }
    const std::string& ConfigurationServiceDomain() const { return _configurationServiceDomain; }
    const std::string& ConnectivityProbeUrl() const { return _connectivityProbeUrl; }

    void ListMembers(auto& member) {
        member("applicationConfigurationUrl", _applicationConfigurationUrl);
        member("offlineMode", _offlineMode);
        member("useLocaleForAppConfigUrl", _useLocaleForAppConfigUrl);
        member("supportedLocales", _supportedLocales);
        member("extraLocales", _extraLocales);
        member("fallbackLocale", _fallbackLocale);
        member("overrideLocale", _overrideLocale);
        member("startButtonSprite", _startButtonSprite);
        member("startButtonSpawnLocation", _startButtonSpawnLocation);
        member("configurationServiceDomain", _configurationServiceDomain);
        member("connectivityProbeUrl", _connectivityProbeUrl);
        member("appStateEndpoint", _appStateEndpoint);
        member("gameEventsEndpoint", _gameEventsEndpoint);
    }
};

/// Which of the library's services the app uses. Only `useLoginService` is read.
struct ServicesConfiguration {
    bool useLoginService = true;
    bool useFriendsService = true, useLeaderboardsService = true, useProximityService = true;
    bool useAvatarInventoryService = true, useAvatarDownloadService = true;

    void ListMembers(auto& member) {
        member("useLoginService", useLoginService);
        member("useFriendsService", useFriendsService);
        member("useLeaderboardsService", useLeaderboardsService);
        member("useProximityService", useProximityService);
        member("useAvatarInventoryService", useAvatarInventoryService);
        member("useAvatarDownloadService", useAvatarDownloadService);
    }
};

/// The base of a feature's settings asset.
struct FeatureConfiguration {};

struct AndroidConfiguration {
    bool askPermisionsAtStartup = false;
    void ListMembers(auto& member) { member("askPermisionsAtStartup", askPermisionsAtStartup); }
};

}  // namespace KIVO::Core
