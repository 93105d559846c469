/*
 * Reads, pads and prints dotted version numbers; the converter is the entry for JSON values and
 * passes non-empty text on to `ParsePadded`, which fills it up and leaves the checks to `Parse`.
 */
#include "core/configuration/config_version.h"

#include <vector>

#include "base/errors.h"
#include "base/strings.h"

namespace KIVO::Core::Configuration {

ConfigVersion ConfigVersion::Parse(std::string_view text) {
    const std::vector<std::string> parts = Split(text, '.');
    if (parts.size() < 2 || parts.size() > 4) throw FormatException("'" + std::string(text) + "' is no version");
    // Parts left out keep these values, so "1.2" becomes 1, 2, -1, -1.
    int numbers[4] = {0, 0, -1, -1};
    for (size_t i = 0; i < parts.size(); ++i) {
        const auto number = ParseInt(parts[i]);
        // The trim test refuses a part with blanks around it, as in "1. 2".
        if (!number || *number < 0 || parts[i].empty() || Trim(parts[i]).size() != parts[i].size()) {
            throw FormatException("'" + std::string(text) + "' is no version");
        }
        numbers[i] = *number;
    }
    return {numbers[0], numbers[1], numbers[2], numbers[3]};
}

ConfigVersion ConfigVersion::ParsePadded(std::string_view text) {
    static const char* const PADDING[] = {"", ".0.0.0", ".0.0", ".0", ""};
    const size_t parts = Split(text, '.').size();
    return Parse(std::string(text) + (parts < 4 ? PADDING[parts] : ""));
}

std::string ConfigVersion::ToString() const {
    std::string text = std::to_string(major) + "." + std::to_string(minor);
    if (build >= 0) text += "." + std::to_string(build);
    // A revision is printed only after a build, or it would be read back as the build.
    if (build >= 0 && revision >= 0) text += "." + std::to_string(revision);
    return text;
}

std::optional<ConfigVersion> VersionConverter::Read(const Json& token) {
    if (token.IsNull()) return std::nullopt;
    if (!token.IsString()) {
        throw JsonException("Unexpected token or value when parsing version. Token: " + token.KindName());
    }
    if (token.AsString().empty()) return std::nullopt;
    return ConfigVersion::ParsePadded(token.AsString());
}

}  // namespace KIVO::Core::Configuration
