/*
 * Makes GUIDs from secure random bytes and converts them to and from text. Parse strips braces and
 * dashes down to 32 digits for FromHex, and ToString puts the dashes back.
 */
#include "base/guid.h"

#include <fmt/format.h>

#include "base/crypto.h"
#include "base/strings.h"

namespace KIVO {

Guid Guid::New() {
    const std::string random = SecureRandomBytes(16);
    Guid guid;
    std::copy(random.begin(), random.end(), guid._bytes.begin());
    // Replaces the high half of the byte: 0xab becomes 0x4b, so the third group starts with 4.
    guid._bytes[6] = (guid._bytes[6] & 0x0f) | 0x40;  // version 4
    guid._bytes[8] = (guid._bytes[8] & 0x3f) | 0x80;  // the variant of RFC 4122
    return guid;
}

Guid Guid::Parse(std::string_view text) {
    // Surrounding white space is refused, not trimmed: the empty view fails the length check
    // below.
    std::string_view digits = Trim(text).size() == text.size() ? text : std::string_view();
    if (digits.starts_with('{') && digits.ends_with('}')) digits = digits.substr(1, digits.size() - 2);
    std::string plain(digits);
    // Dashes are dropped when all four stand in their places; a further one leaves fewer than 32
    // digits and fails.
    if (plain.size() == 36 && plain[8] == '-' && plain[13] == '-' && plain[18] == '-' && plain[23] == '-') {
        std::erase(plain, '-');
    }
    const std::optional<std::string> bytes = plain.size() == 32 ? FromHex(plain) : std::nullopt;
    if (!bytes) throw FormatException(fmt::format("'{}' is no GUID", text));
    Guid guid;
    std::copy(bytes->begin(), bytes->end(), guid._bytes.begin());
    return guid;
}

std::optional<Guid> Guid::TryParse(std::string_view text) {
    try {
        return Parse(text);
    } catch (const FormatException&) {
        return std::nullopt;
    }
}

std::string Guid::ToString() const {
    const std::string hex = ToHex(std::string_view(reinterpret_cast<const char*>(_bytes.data()), _bytes.size()));
    return fmt::format("{}-{}-{}-{}-{}", hex.substr(0, 8), hex.substr(8, 4), hex.substr(12, 4), hex.substr(16, 4),
                       hex.substr(20));
}

}  // namespace KIVO
