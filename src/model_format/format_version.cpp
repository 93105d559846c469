/*
 * Checks a whole dotted version text but keeps only its first two numbers.
 */
#include "model_format/format_version.h"

#include <algorithm>
#include <charconv>

namespace KIVO::PIXOM {

std::optional<FormatVersion> FormatVersion::Parse(std::string_view text) {
    int numbers[4] = {};
    int count = 0;
    while (true) {
        const size_t end = std::min(text.find('.'), text.size());
        const std::string_view digits = text.substr(0, end);
        // Testing the count first keeps a fifth number from being written past the array. "1..2"
        // and "1." fail here too, through an empty piece.
        if (count == 4 || digits.empty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) {
            return std::nullopt;
        }
        const auto [last, error] = std::from_chars(digits.data(), digits.data() + digits.size(), numbers[count++]);
        // With digits alone, this can only be a number too large for `int`.
        if (error != std::errc()) return std::nullopt;
        if (end == text.size()) break;
        text.remove_prefix(end + 1);
    }
    if (count < 2) return std::nullopt;
    return FormatVersion{numbers[0], numbers[1]};
}

std::string FormatVersion::ToString() const {
    return std::to_string(major) + "." + std::to_string(minor);
}

}  // namespace KIVO::PIXOM
