/*
 * Turns the application configuration's JSON text into typed fields, all within the constructor.
 * Required members are checked in turn and the first one missing throws, so a half-read object
 * never reaches a caller; optional ones fall back to false, an empty string or no value. The small
 * readers above the constructor decide what counts as absent for each kind. The raw document is
 * kept beside the fields, because `TextAt` and the equality test read it later.
 */
#include "core/configuration/application_configuration.h"

#include "base/log.h"
#include "base/strings.h"

namespace KIVO::Core::Configuration {
namespace {

[[noreturn]] void Fail(const std::string& message) {
    throw ConfigurationParsingException(message);
}

/// Absent, or an empty JSON string, fails; another kind is taken as its text.
bool HasRequiredText(const Json& member) {
    return member.Exists() && !(member.IsString() && member.AsString().empty());
}

// Off when absent or null, on when the value is 1, as a number or as text: "1" gives true, "0" and
// "2" give false, and "yes" throws.
bool ReadSwitch(const Json& member) {
    if (!member.Exists() || member.IsNull()) return false;
    if (member.IsString()) {
        const auto number = ParseInt(member.AsString());
        if (!number) {
            Fail("Failed to parse value in Application Configuration: " + member.AsString() +
                 " - cannot be converted to number.");
        }
        return *number == 1;
    }
    return member.AsInt64() == 1;
}

// A number or an object here gives the empty string too, the same as a missing member.
std::string ReadStringMember(const Json& member) {
    return member.IsString() ? member.AsString() : std::string();
}

// Tells a missing section (no value) from an empty one (an empty dictionary); a list or text in
// its place throws.
std::optional<JsonDictionary> ReadDictionary(const Json& member) {
    if (!member.Exists() || member.IsNull()) return std::nullopt;
    if (!member.IsObject()) throw JsonException("Expected an object, found " + member.KindName());
    JsonDictionary dictionary;
    for (const auto& [key, value] : member.Members()) dictionary.Set(key, value);
    return dictionary;
}

// Gives single values as text; an object or array at the path counts as absent.
std::optional<std::string> ValueAt(const Json& root, std::string_view path) {
    const Json value = root.AtPath(path);
    if (!value.Exists() || value.IsNull() || value.IsObject() || value.IsArray()) return std::nullopt;
    return value.AsString();
}

}  // namespace

ApplicationConfiguration::ApplicationConfiguration(const std::string& json) {
    if (json.empty()) Fail("Received JSON string was null or empty");
    _rawJson = Json::TryParse(json);
    // Text that is JSON but not an object, such as "[1]", is refused here as well.
    if (!_rawJson.IsObject()) Fail("Received invalid JSON to application configuration: " + json);
    const Json configuration = _rawJson["configuration"];
    if (!configuration.Exists()) {
        Fail("Failed to find required field 'configuration' in application configuration JSON: " + json);
    }
    if (!HasRequiredText(configuration["@name"])) {
        Fail("Failed to find required field 'configuration.@name' in application configuration JSON: " + json);
    }
    _name = configuration["@name"].AsString();
    _killSwitch = ReadSwitch(configuration["killswitch"]);
    if (!HasRequiredText(configuration["@contentlanguage"])) {
        Fail(
            "Failed to find or parse required field 'configuration.@contentlanguage' in application configuration "
            "JSON " +
            json);
    }
    _contentLanguage = configuration["@contentlanguage"].AsString();
    const Json version = configuration["@version"];
    const auto read = version.Exists() ? VersionConverter::Read(version) : std::nullopt;
    if (!read) {
        Fail("Failed to find or parse required field 'configuration.@version' in application configuration JSON: " +
             json);
    }
    _version = *read;
    if (!HasRequiredText(configuration["experience"])) {
        Fail("Failed to find or parse required field 'configuration.experience' in application configuration JSON: " +
             json);
    }
    _experience = configuration["experience"].AsString();

    const Json minimum = configuration["minimumversion"];
    if (!minimum.Exists()) {
        Fail(
            "Failed to find or parse required field 'configuration.minimumversion' in application configuration "
            "JSON: " +
            json);
    }
    // Null or empty text means that there is no minimum, though the member itself must be there.
    // "1.2" has three characters, the shortest form with MAJOR and MINOR, and goes to `Parse`; "7"
    // is logged and left to the converter.
    const std::string minimumText = minimum.IsNull() ? "" : minimum.AsString();
    if (minimumText.size() >= 3) {
        _minimumVersion = KIVO::Version::Parse(minimumText);
    } else if (!minimumText.empty()) {
        Log::Error("Min version must have contain at least MAJOR and MINOR version, current min version is: " +
                   minimumText);
        _minimumVersion = VersionConverter::Read(Json(minimumText));
    }

    _tracking = ReadSwitch(configuration["tracking"]);
    _liteTracking = ReadStringMember(configuration["litetracking"]);
    _trackingSampling = ReadStringMember(configuration["trackingsampling"]);
    _noTracking = ReadStringMember(configuration["notracking"]);
    _gameStatsTrackingPerLevel = ReadSwitch(configuration["gamestatstrackingperlevel"]);
    _customValues = ReadDictionary(configuration["customvalues"]);
    _endpoints = ReadDictionary(configuration["endpoints"]);
    _assets = ReadDictionary(configuration["assets"]);

    // These paths start inside `configuration`, whereas `TextAt` starts at the document's root and
    // so needs the "configuration." prefix.
    _openIdConfigDownloadUrl = ValueAt(configuration, "commonconfigurations.kivoid3.endpoints.openid-configuration");
    _urlConfigurationUrl = ValueAt(configuration, "commonconfigurations.kivoid3.endpoints.url-configuration");
    _clientId = ValueAt(configuration, "customvalues.kivoidclientid");
}

std::string ApplicationConfiguration::UrlConfigurationDownloadUrlEditor() const {
    // With the address "page" and the id "abc" this gives "page?Culture=en-US&ClientId=abc".
    return _urlConfigurationUrl.value_or("") + "?Culture=en-US&ClientId=" + _clientId.value_or("");
}

std::optional<std::string> ApplicationConfiguration::TextAt(std::string_view path) const {
    return ValueAt(_rawJson, path);
}

bool ApplicationConfiguration::operator==(const ApplicationConfiguration& other) const {
    // The final text comparison covers the whole document, so members not named here, such as
    // `_trackingSampling`, count as well.
    return _name == other._name && _killSwitch == other._killSwitch && _contentLanguage == other._contentLanguage &&
           _version == other._version && _experience == other._experience && _minimumVersion == other._minimumVersion &&
           _tracking == other._tracking && _liteTracking == other._liteTracking && _noTracking == other._noTracking &&
           _customValues == other._customValues && _endpoints == other._endpoints && _assets == other._assets &&
           ToString() == other.ToString();
}

}  // namespace KIVO::Core::Configuration
