#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/errors.h"

namespace KIVO {

/// A 128-bit identifier. Its text is 32 lower-case hexadecimal digits in groups of 8-4-4-4-12.
class Guid {
public:
    /// All zeros.
    Guid() = default;
    /// A random one (version 4) from the secure random source.
    static Guid New();
    /// The text form, in either case, optionally in braces; also 32 digits without dashes. Throws `FormatException`.
    static Guid Parse(std::string_view text);
    static std::optional<Guid> TryParse(std::string_view text);

    std::string ToString() const;
    /// The 16 bytes in the order of the text.
    const std::array<uint8_t, 16>& Bytes() const { return _bytes; }
    bool IsEmpty() const { return *this == Guid(); }

    auto operator<=>(const Guid&) const = default;

private:
    std::array<uint8_t, 16> _bytes{};
};

}  // namespace KIVO
