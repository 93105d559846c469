/*
 * Turns the bytes of a text file into UTF-8 without a mark. TextOf chooses the reading from the
 * leading mark; for UTF-16, FromUtf16 joins code units into code points and AppendUtf8 writes each
 * as one to four bytes.
 */
#include "community/code_sharing/utf_text.h"

#include <cstdint>

namespace KIVO::Core {

namespace {

// Expects a code point up to 0x10FFFF that is no surrogate, which FromUtf16 ensures. 0x20AC takes
// three bytes: E2 82 AC.
void AppendUtf8(std::string& out, uint32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

std::string FromUtf16(std::string_view bytes, bool bigEndian) {
    constexpr uint32_t REPLACEMENT = 0xFFFD;
    std::string out;
    const auto unit = [&](size_t at) {
        const auto first = static_cast<uint8_t>(bytes[at]), second = static_cast<uint8_t>(bytes[at + 1]);
        return static_cast<uint32_t>(bigEndian ? (first << 8 | second) : (second << 8 | first));
    };
    // A lone last byte is dropped, since unit() reads two.
    for (size_t at = 0; at + 1 < bytes.size(); at += 2) {
        const uint32_t high = unit(at);
        if (high >= 0xD800 && high < 0xDC00 && at + 3 < bytes.size()) {
            const uint32_t low = unit(at + 2);
            if (low >= 0xDC00 && low < 0xE000) {
                // D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
                AppendUtf8(out, 0x10000 + ((high - 0xD800) << 10) + (low - 0xDC00));
                at += 2;
                continue;
            }
        }
        // Only this unit is replaced; the one after it is read again by itself, so no valid
        // character is lost.
        AppendUtf8(out, high >= 0xD800 && high < 0xE000 ? REPLACEMENT : high);
    }
    return out;
}

}  // namespace

std::string TextOf(std::string_view bytes) {
    if (bytes.starts_with(UTF8_BYTE_ORDER_MARK)) return std::string(bytes.substr(3));
    if (bytes.starts_with("\xFF\xFE")) return FromUtf16(bytes.substr(2), false);
    if (bytes.starts_with("\xFE\xFF")) return FromUtf16(bytes.substr(2), true);
    // Unmarked bytes pass through unchecked.
    return std::string(bytes);
}

}  // namespace KIVO::Core
