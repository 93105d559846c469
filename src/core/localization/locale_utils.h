#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace KIVO::Core {

/// The one locale shape that the localization and the flag look-up share:
/// ^([a-zA-Z]{2,3})[-_](.*[-_])?([a-zA-Z]{2})(@calendar=(buddhist|japanese|gregorian))?$
/// It is matched by hand: the text comes from the device and the store, and a hand match cannot run away on it.
struct LocaleMatch {
    std::string language;  ///< group 1, as written
    std::string middle;    ///< group 2 with its closing separator, or empty
    std::string region;    ///< group 3, as written
    std::string calendar;  ///< group 5, or empty
};

namespace LocaleUtils {
std::optional<LocaleMatch> Match(std::string_view text);
}

}  // namespace KIVO::Core
