/*
 * Decides from a locale's prefix whether a label runs right to left, prepares the label
 * accordingly, and removes invisible direction marks from product names.
 */
#include "app/localization/text_helpers.h"

#include <algorithm>
#include <array>

#include "app/localization/bidirectional_speller.h"
#include "base/unicode.h"
#include "engine/ui/label.h"

namespace KIVO::App {
namespace {

constexpr std::array<std::string_view, 12> DIRECTIONAL_CHARACTERS{
    "\u200E", "\u200F", "\u061C", "\u202A", "\u202B", "\u202C",
    "\u202D", "\u202E", "\u2066", "\u2067", "\u2068", "\u2069",
};

}  // namespace

bool TextHelpers::IsRightToLeftLocale(std::string_view locale) {
    return locale.size() >= 2 && (locale.starts_with("ar") || locale.starts_with("he"));
}

void TextHelpers::BidirectionalText(std::string_view locale, UI::Label& label) {
    if (IsRightToLeftLocale(locale)) {
        // The constructor does all the work and rewrites the label; the object is not needed
        // afterwards.
        BidirectionalSpeller speller(label);
        label.options.rightToLeft = true;
    } else {
        // Resets a label that an earlier right-to-left locale had switched over.
        label.options.rightToLeft = false;
    }
}

std::string TextHelpers::StripDirectionalCharacters(std::string_view productName) {
    std::string kept;
    kept.reserve(productName.size());
    // Unicode segmentation makes each direction mark an element of its own, so comparing whole
    // elements finds it, while a letter and its combining marks stay together.
    for (const std::string& element : Graphemes(productName)) {
        if (NotSpecialDirectionalCharacter(element)) kept += element;
    }
    return kept;
}

bool TextHelpers::NotSpecialDirectionalCharacter(std::string_view textElement) {
    return std::ranges::find(DIRECTIONAL_CHARACTERS, textElement) == DIRECTIONAL_CHARACTERS.end();
}

}  // namespace KIVO::App
