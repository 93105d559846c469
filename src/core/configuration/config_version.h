#pragma once

#include <compare>
#include <string>
#include <string_view>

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

}  // namespace KIVO::Core::Configuration
