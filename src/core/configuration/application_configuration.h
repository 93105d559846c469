/*
 * Declares the read-only view of the application configuration and the two exceptions around
 * loading it. The constructor fills the fields from one JSON text, and accessors that return
 * references are good for as long as the object lives. `ConfigurationManager` puts a new object in
 * place of the old after a download, so code that keeps a reference across that must hold the
 * shared pointer too. The dialog texts are not stored as fields but looked up in the raw document
 * on each call.
 */
#pragma once

#include <optional>
#include <stdexcept>
#include <string>

#include "base/json.h"
#include "base/ordered_map.h"
#include "core/configuration/version_converter.h"

namespace KIVO::Core::Configuration {

// Thrown when the text is not a JSON object, a required member is missing or a switch's text is no
// number; the friends list reader throws it as well.
class ConfigurationParsingException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Thrown by `ConfigurationManager::ReadPackaged` when the packaged file for the chosen name is not
// found.
class NoBundledConfigurationException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

using JsonDictionary = OrderedMap<std::string, Json>;

/// The parsed application configuration: switches, names, endpoints and keys that the services read when they are
/// called. It never changes after parsing; a download makes a new one.
class ApplicationConfiguration {
public:
    /// Throws `ConfigurationParsingException` naming the missing member, or `JsonException` / `FormatException` for a
    /// member of the wrong kind.
    explicit ApplicationConfiguration(const std::string& jsonString);

    const std::string& Name() const { return _name; }
    bool KillSwitch() const { return _killSwitch; }
    const std::string& ContentLanguage() const { return _contentLanguage; }
    const KIVO::Version& Version() const { return _version; }
    const std::string& Experience() const { return _experience; }
    // Absent means that there is no lower limit on the app's version.
    const std::optional<KIVO::Version>& MinimumVersion() const { return _minimumVersion; }
    bool Tracking() const { return _tracking; }
    const std::string& LiteTracking() const { return _liteTracking; }
    const std::string& TrackingSampling() const { return _trackingSampling; }
    const std::string& NoTracking() const { return _noTracking; }
    bool GameStatsTrackingPerLevel() const { return _gameStatsTrackingPerLevel; }
    // Callers must test for a value before looking up a key, since the section may be missing or
    // null.
    const std::optional<JsonDictionary>& CustomValues() const { return _customValues; }
    const std::optional<JsonDictionary>& Endpoints() const { return _endpoints; }
    const std::optional<JsonDictionary>& Assets() const { return _assets; }

    const std::optional<std::string>& OpenIdConfigDownloadUrl() const { return _openIdConfigDownloadUrl; }
    // The address without a query; the manager appends the culture and the client id itself.
    const std::optional<std::string>& UrlConfigurationDownloadAbsoluteUrl() const { return _urlConfigurationUrl; }
    const std::optional<std::string>& Clientid() const { return _clientId; }
    /// Never absent: a missing part counts as empty.
    std::string UrlConfigurationDownloadUrlEditor() const;

    std::optional<std::string> KillSwitchTitle() const { return TextAt(DIALOGUE + "warning"); }
    std::optional<std::string> KillSwitchMessage() const { return TextAt(DIALOGUE + "killswitchtext"); }
    // Reads the same "warning" text as the kill switch title.
    std::optional<std::string> MinimumVersionTitle() const { return TextAt(DIALOGUE + "warning"); }
    std::optional<std::string> MinimumVersionMessage() const { return TextAt(DIALOGUE + "minimumversiontext"); }

    /// The whole document, for the services that read sections of their own.
    const Json& RawJson() const { return _rawJson; }
    std::string ToString() const { return _rawJson.ToString(); }

    bool operator==(const ApplicationConfiguration& other) const;

private:
    // Ends with a dot so that a key can be appended: "warning" gives
    // "configuration.commonconfigurations.appdialogue.customvalues.warning".
    inline static const std::string DIALOGUE = "configuration.commonconfigurations.appdialogue.customvalues.";

    std::optional<std::string> TextAt(std::string_view path) const;

    std::string _name;
    bool _killSwitch = false;
    std::string _contentLanguage;
    KIVO::Version _version;
    std::string _experience;
    std::optional<KIVO::Version> _minimumVersion;
    bool _tracking = false;
    std::string _liteTracking, _trackingSampling, _noTracking;
    bool _gameStatsTrackingPerLevel = false;
    std::optional<JsonDictionary> _customValues, _endpoints, _assets;
    std::optional<std::string> _openIdConfigDownloadUrl, _urlConfigurationUrl, _clientId;
    Json _rawJson;
};

}  // namespace KIVO::Core::Configuration
