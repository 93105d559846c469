#pragma once

#include <string_view>

#include "base/strings.h"

// The number texts of model files: a "." decimal point, no group separators, white space allowed around each
// entry of a comma-separated list. Nothing here looks at the process locale.
namespace KIVO::PIXOM::Detail {

/// Calls `take` with each entry of the list, split at every "," with nothing dropped. False at the first entry
/// that is no number, an empty one included.
template <class Number, class Take>
bool ForEachListEntry(std::string_view text, Take&& take) {
    while (true) {
        const size_t comma = text.find(',');
        const std::string_view entry = text.substr(0, comma);
        std::optional<Number> value;
        if constexpr (std::is_same_v<Number, int>) {
            value = ParseInt(entry);
        } else {
            value = ParseFloat(entry);
        }
        if (!value) return false;
        take(*value);
        if (comma == std::string_view::npos) return true;
        text.remove_prefix(comma + 1);
    }
}

/// Rounds to seven significant decimal digits, halves away from zero, as float texts of the format do.
double RoundToSevenDigits(double value);

}  // namespace KIVO::PIXOM::Detail
