#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/text/text_options.h"

namespace KIVO {

/// How a stretch of text looks, once its tags are read.
struct TextSpanStyle {
    float fontSize = 36;
    FontFace face = FontFace::Regular;
    Color color = Color::Black();
    bool italic = false, underlined = false;
    int link = -1;  ///< into `RichText::links`

    bool operator==(const TextSpanStyle&) const = default;
};

/// A text as characters with their looks: what the label draws, tags taken out.
struct RichText {
    struct Character {
        char32_t code = 0;
        size_t textOffset = 0;  ///< the first byte of the character in the text as given
        int style = 0;          ///< into `styles`
    };

    /// Invalid UTF-8 becomes U+FFFD, one for each bad byte. With `options.richText` the tags are read; a tag that is
    /// not known, or is not well formed, stays as text, and one that is never closed lasts to the end.
    static RichText Parse(std::string_view text, const TextOptions& options);

    std::vector<Character> characters;
    std::vector<TextSpanStyle> styles;
    std::vector<std::string> links;
    /// The least of the `TextStyle::shrinkTo` of the styles used, or 1.
    float shrinkTo = 1;
};

/// The next character of `text` at `offset`, which moves past it: U+FFFD and one byte for a bad sequence.
char32_t DecodeUtf8(std::string_view text, size_t& offset);
void AppendUtf8(std::string& text, char32_t character);

}  // namespace KIVO
