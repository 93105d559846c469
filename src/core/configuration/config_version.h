#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "base/json.h"

namespace KIVO::Core::Configuration {

/// A numeric version of two to four parts, compared part by part; a part that the text leaves out is -1 and so lower
/// than 0: 1.2 is lower than 1.2.0.
struct ConfigVersion {
    int major = 0, minor = 0, build = -1, revision = -1;

    /// Throws `FormatException` for anything but two to four dot-separated non-negative numbers.
    static ConfigVersion Parse(std::string_view text);
    /// The padding reader of the configuration: one to three parts are filled up with ".0" to four.
    static ConfigVersion ParsePadded(std::string_view text);
    std::string ToString() const;

    auto operator<=>(const ConfigVersion&) const = default;
};

/// The configuration's reader of versions: null and "" are no version, and one to three parts are padded.
struct VersionConverter {
    /// Throws `JsonException` "Unexpected token or value when parsing version. Token: " + kind for anything but
    /// text or null.
    static std::optional<ConfigVersion> Read(const Json& token);
};

}  // namespace KIVO::Core::Configuration
