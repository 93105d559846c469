/*
 * Recognises locale texts by hand and splits them into language, middle part, region and calendar.
 * `Match` takes a known calendar ending off first and leaves the rest to `MatchWithoutCalendar`,
 * which works inwards from both ends of the text. The parts keep the case of the input, and a text
 * of another shape gives an empty result.
 */
#include "core/localization/locale_utils.h"

#include <array>

namespace KIVO::Core::LocaleUtils {
namespace {

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsSeparator(char c) {
    return c == '-' || c == '_';
}
bool AllLetters(std::string_view text) {
    for (const char c : text) {
        if (!IsLetter(c)) return false;
    }
    return true;
}

std::optional<LocaleMatch> MatchWithoutCalendar(std::string_view text) {
    for (const size_t length : {size_t{3}, size_t{2}}) {  // the pattern's {2,3} tries three letters first
        // The shortest rest is a separator and a two-letter region, so "en_US" with its five
        // characters is tried only with a two-letter language.
        if (text.size() < length + 3) continue;
        if (!AllLetters(text.substr(0, length)) || !IsSeparator(text[length])) continue;
        const std::string_view region = text.substr(text.size() - 2);
        if (!AllLetters(region)) continue;
        // For "zh-Hant-TW" this is the five characters from index 3, "Hant-"; for "en_US" it is
        // empty.
        const std::string_view middle = text.substr(length + 1, text.size() - 2 - (length + 1));
        if (!middle.empty() && !IsSeparator(middle.back())) continue;
        return LocaleMatch{std::string(text.substr(0, length)), std::string(middle), std::string(region), ""};
    }
    return std::nullopt;
}

}  // namespace

std::optional<LocaleMatch> Match(std::string_view text) {
    static constexpr std::string_view MARK = "@calendar=";
    static constexpr std::array<std::string_view, 3> CALENDARS = {"buddhist", "japanese", "gregorian"};
    for (const std::string_view calendar : CALENDARS) {
        const size_t suffix = MARK.size() + calendar.size();
        if (text.size() <= suffix || text.substr(text.size() - suffix, MARK.size()) != MARK ||
            text.substr(text.size() - calendar.size()) != calendar) {
            continue;
        }
        if (auto match = MatchWithoutCalendar(text.substr(0, text.size() - suffix))) {
            match->calendar = std::string(calendar);
            return match;
        }
    }
    return MatchWithoutCalendar(text);
}

}  // namespace KIVO::Core::LocaleUtils
