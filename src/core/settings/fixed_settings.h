#pragma once

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "core/settings/core_configuration.h"
#include "core/ui/ui_configuration.h"

namespace KIVO::Core {

/// How one remote configuration is cached, packaged and asked for again.
struct ConfigurationSettings {
    std::string backendCacheIDKey;           ///< settings key of the server's last Last-Modified answer
    std::string configurationDirectoryPath;  ///< for the tools; not read at run time
    std::string configurationName;           ///< cache file name and base name of the packaged copy
    std::string defaultSuffix;               ///< resource suffix when the running platform is not listed
    std::string localeKey;                   ///< settings key of the full locale for which the cache was written
    /// Platforms with a packaged copy of their own, named as `PlatformName` names them ("Android").
    std::vector<std::string> supportedPlatformNames;

    std::string DefaultConfigurationName() const { return configurationName + defaultSuffix; }

    void ListMembers(auto& member) {
        member("backendCacheIDKey", backendCacheIDKey);
        member("configurationDirectoryPath", configurationDirectoryPath);
        member("configurationName", configurationName);
        member("defaultSuffix", defaultSuffix);
        member("localeKey", localeKey);
        member("supportedPlatformNames", supportedPlatformNames);
    }
};

struct SessionSettings {
    std::string _authDataStorageKey;  ///< settings key of the stored token set
    void ListMembers(auto& member) { member("authDataStorageKey", _authDataStorageKey); }
};

struct KivoIdSettings {
    std::string _scope;                      ///< the account scopes asked for
    std::string _urlSchemePrefixIdentifier;  ///< prefix of the app's own scheme that receives the login redirect
    bool allowGuestAccount = false;
    void ListMembers(auto& member) {
        member("scope", _scope);
        member("urlSchemePrefixIdentifier", _urlSchemePrefixIdentifier);
        member("allowGuestAccount", allowGuestAccount);
    }
};

/// The loopback ports that the account service may redirect to on a developer's machine.
struct EditorLoginSettings {
    std::vector<int> supportedPorts;
    void ListMembers(auto& member) { member("supportedPorts", supportedPorts); }
};

enum class AvatarImageType { Head = 0, BigHead = 1, Large = 2 };

struct ProfileSettings {
    AvatarImageType _avatarImageType = AvatarImageType::Head;
    AvatarImageType ImageType() const { return _avatarImageType; }
    void ListMembers(auto& member) { member("avatarImageType", _avatarImageType); }
};

/// The library's build information.
struct VeltrixInfo {
    std::string _version;
    int64_t _timestamp = 0;  ///< release date in ticks: 100 ns since 0001-01-01

    const std::string& Version() const { return _version; }
    /// From `_timestamp`.
    std::chrono::system_clock::time_point ReleaseDate() const {
        constexpr int64_t TICKS_AT_1970 = 621'355'968'000'000'000;
        return std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::system_clock::duration>(
            std::chrono::duration<int64_t, std::ratio<1, 10'000'000>>(_timestamp - TICKS_AT_1970)));
    }
    void Init(std::string version, int64_t releaseTicks) {
        _version = std::move(version);
        _timestamp = releaseTicks;
    }
    void ListMembers(auto& member) {
        member("version", _version);
        member("timestamp", _timestamp);
    }
};

/// Everything fixed that the root's services are built with.
struct KIVOFixedSettingsInstaller {
    ConfigurationSettings applicationConfigurationSettings, jwksConfigurationSettings, openIDConfigurationSettings,
        urlConfigurationSettings;
    EditorLoginSettings editorLoginSettings;
    SessionSettings sessionSettings;
    KivoIdSettings kivoidSettings;
    ProfileSettings _profileSettings;
    LocalizationConfiguration _localizationConfiguration;
    UiPrefabs uiPrefabs;
    VeltrixInfo _veltrixInfo;

    void ListMembers(auto& member) {
        member("applicationConfigurationSettings", applicationConfigurationSettings);
        member("jwksConfigurationSettings", jwksConfigurationSettings);
        member("openIDConfigurationSettings", openIDConfigurationSettings);
        member("urlConfigurationSettings", urlConfigurationSettings);
        member("editorLoginSettings", editorLoginSettings);
        member("sessionSettings", sessionSettings);
        member("kivoidSettings", kivoidSettings);
        member("profileSettings", _profileSettings);
        member("localizationConfiguration", _localizationConfiguration);
        member("uiPrefabs", uiPrefabs);
        member("veltrixInfo", _veltrixInfo);
    }
};

}  // namespace KIVO::Core
