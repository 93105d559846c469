#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "base/errors.h"

namespace KIVO {

/// A numeric version of two to four parts: major.minor[.build[.revision]]. A part that the text leaves out is -1,
/// which counts lower than 0: 1.2 is lower than 1.2.0.
class Version {
public:
    Version() = default;
    Version(int major, int minor, int build = -1, int revision = -1);

    /// Two to four parts of decimal digits, with white space around them and nothing else. Throws `FormatException`.
    static Version Parse(std::string_view text);
    static std::optional<Version> TryParse(std::string_view text);

    int Major() const { return _major; }
    int Minor() const { return _minor; }
    int Build() const { return _build; }
    int Revision() const { return _revision; }

    /// The parts that are set, joined by ".".
    std::string ToString() const;

    auto operator<=>(const Version&) const = default;
    bool operator==(const Version&) const = default;

private:
    int _major = 0, _minor = 0, _build = -1, _revision = -1;
};

}  // namespace KIVO
