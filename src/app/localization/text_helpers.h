#pragma once

#include <string>
#include <string_view>

namespace KIVO::UI {
class Label;
}

namespace KIVO::App {

/// Right-to-left handling of the catalogue app's labels and names.
struct TextHelpers {
    /// For a full locale text ("ar_AE", "he_IL") of Arabic or Hebrew, respells the label (`BidirectionalSpeller`) and
    /// turns its right-to-left flag on; for any other locale, an empty one included, turns the flag off and leaves
    /// the text as it is.
    static void BidirectionalText(std::string_view locale, UI::Label& label);

    /// Whether a locale text names a language that reads from right to left.
    static bool IsRightToLeftLocale(std::string_view locale);

    /// The name without the twelve direction control characters (marks, embeddings, overrides, isolates) that
    /// catalogue data puts into product names. Other characters, combining marks included, stay as they are.
    static std::string StripDirectionalCharacters(std::string_view productName);

    /// False exactly when the text element (one grapheme, in UTF-8) is one of those twelve characters.
    static bool NotSpecialDirectionalCharacter(std::string_view textElement);
};

}  // namespace KIVO::App
