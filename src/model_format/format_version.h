#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace KIVO::PIXOM {

/// A version of the form major.minor, as model files and the programs that write them carry it.
struct FormatVersion {
    int major = 0;
    int minor = 0;

    /// Two to four non-negative decimal integers separated by "."; the numbers after the minor one are dropped.
    /// Nothing for any other text.
    static std::optional<FormatVersion> Parse(std::string_view text);
    std::string ToString() const;

    bool operator==(const FormatVersion&) const = default;
};

}  // namespace KIVO::PIXOM
