#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>

#include "base/strings.h"

// The number texts of model files: a "." decimal point, no group separators, white space allowed around each
// entry of a comma-separated list. Nothing here looks at the process locale.
namespace KIVO::PIXOM::Detail {

inline bool IsListSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

/// How many of the eight bytes at `p` are decimal digits before the first that is not, and their value.
[[gnu::always_inline]] inline int EightDigits(const char* p, uint64_t& value) {
    uint64_t bytes;
    std::memcpy(&bytes, p, 8);
    const uint64_t less = bytes - 0x3030303030303030;
    // A byte's top bit is set below '0' (by `less`) or above '9' (by the sum). A borrow or carry only reaches the
    // bytes after it, which do not count.
    const uint64_t outside = ((bytes + 0x4646464646464646) | less) & 0x8080808080808080;
    const int count = std::countr_zero(outside) / 8;  // 8 when all are digits: the count of zero is 64
    // The digits to the top, zeros below: an eight-digit number with leading zeros. The first digit is the lowest
    // byte; pairs, then fours, then the eight are joined. Two shifts by half, as no digits at all shift by 64.
    const int half = 4 * (8 - count);
    uint64_t digits = less << half << half;
    digits = (digits * 10 + (digits >> 8)) & 0x00FF00FF00FF00FF;
    digits = (digits * 100 + (digits >> 16)) & 0x0000FFFF0000FFFF;
    value = (digits * 10000 + (digits >> 32)) & 0xFFFFFFFF;
    return count;
}

/// Reads the usual short entry at `at` without the general parser: white space, an optional sign, digits with an
/// optional "." among them, white space, then "," or the end; at most 2^24 without the point and at most ten
/// decimals, so that the digits and the power of ten are floats without rounding and the one division rounds
/// correctly. False, with `at` unmoved, for any other entry, which the general parser then decides.
template <class Number>
[[gnu::always_inline]] inline bool ReadShortEntry(const char*& at, const char* end, Number& value) {
    static constexpr float POWERS[] = {1, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
    static constexpr uint64_t SCALES[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000, 100000000};
    const char* p = at;
    while (p != end && IsListSpace(*p)) ++p;
    if (p == end) return false;
    // Signs come at random: no branches on them. Less "+", a sign is 0 or 2 and nothing else is.
    const unsigned first = static_cast<unsigned char>(*p);
    const bool negative = first == '-';
    p += ((first - '+') & ~2u) == 0;
    uint64_t digits = 0;
    int count = 0;
    // Unbounded: too many digits overflow `digits` but also make `count` too large below.
    for (; p != end && static_cast<unsigned char>(*p - '0') < 10; ++p, ++count) {
        digits = digits * 10 + static_cast<unsigned char>(*p - '0');
    }
    int decimals = 0;
    if (std::is_same_v<Number, float> && p != end && *p == '.') {
        ++p;
        bool more = true;
        if (end - p >= 8) {
            uint64_t fraction = 0;
            decimals = EightDigits(p, fraction);
            digits = digits * SCALES[decimals] + fraction;
            p += decimals;
            more = decimals == 8;
        }
        for (; more && p != end && decimals < 11 && static_cast<unsigned char>(*p - '0') < 10; ++p, ++decimals) {
            digits = digits * 10 + static_cast<unsigned char>(*p - '0');
        }
        count += decimals;
    }
    if (p != end && *p != ',') {
        while (p != end && IsListSpace(*p)) ++p;
        if (p != end && *p != ',') return false;
    }
    if (count == 0 || count > 18) return false;
    if constexpr (std::is_same_v<Number, int>) {
        if (count > 9) return false;
        value = negative ? -static_cast<int>(digits) : static_cast<int>(digits);
    } else {
        if (digits > (1u << 24) || decimals > 10) return false;
        const float magnitude = static_cast<float>(static_cast<int32_t>(digits)) / POWERS[decimals];
        value = std::bit_cast<float>(std::bit_cast<uint32_t>(magnitude) | static_cast<uint32_t>(negative) << 31);
    }
    at = p;
    return true;
}

/// One number of the format, with white space around it allowed.
template <class Number>
std::optional<Number> ParseEntry(std::string_view text) {
    Number value;
    const char* at = text.data();
    if (ReadShortEntry(at, text.data() + text.size(), value) && at == text.data() + text.size()) return value;
    if constexpr (std::is_same_v<Number, int>) {
        return ParseInt(text);
    } else {
        return ParseFloat(text);
    }
}

/// `ParseEntry<int>` of a text that ends at its first zero byte, as attribute values do: the usual entry is read
/// without measuring the text first.
[[gnu::always_inline]] inline std::optional<int> ParseIntegerText(const char* text) {
    const char* p = text;
    while (IsListSpace(*p)) ++p;
    const unsigned first = static_cast<unsigned char>(*p);
    const bool negative = first == '-';
    p += ((first - '+') & ~2u) == 0;
    int digits = 0;
    int count = 0;
    // Nine digits always fit; a tenth sends the text to the general parser.
    for (; count < 9 && static_cast<unsigned char>(*p - '0') < 10; ++p, ++count) digits = digits * 10 + (*p - '0');
    while (IsListSpace(*p)) ++p;
    if (count > 0 && *p == 0) return negative ? -digits : digits;
    return ParseEntry<int>(text);
}

/// Calls `take` with each entry of the list, split at every "," with nothing dropped. False at the first entry
/// that is no number, an empty one included.
template <class Number, class Take>
bool ForEachListEntry(std::string_view text, Take&& take) {
    const char* at = text.data();
    const char* const end = at + text.size();
    while (true) {
        Number value;
        if (!ReadShortEntry(at, end, value)) {
            const char* comma = static_cast<const char*>(std::memchr(at, ',', static_cast<size_t>(end - at)));
            const char* entryEnd = comma ? comma : end;
            const std::optional<Number> general = ParseEntry<Number>(std::string_view(at, entryEnd));
            if (!general) return false;
            value = *general;
            at = entryEnd;
        }
        take(value);
        if (at == end) return true;
        ++at;  // the comma
    }
}

/// Rounds to seven significant decimal digits, halves away from zero, as float texts of the format do.
double RoundToSevenDigits(double value);

}  // namespace KIVO::PIXOM::Detail
