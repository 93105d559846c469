#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/math.h"

namespace KIVO {

/// The three weights of the text font, and the icon font, whose glyphs are one font size square.
enum class FontFace { Regular, Bold, Black, Icons };

/// `Start` and `End` are left and right for a left-to-right paragraph, and the other way round for a right-to-left one.
enum class HorizontalAlign { Start, Left, Center, Right, End };
enum class VerticalAlign { Top, Middle, Bottom };

/// What a style tag changes.
struct TextStyle {
    std::optional<float> fontSize;
    std::optional<FontFace> face;
    std::optional<Color> color;
    /// A text in this style shrinks to fit its box, down to this fraction of its size, as `TextOptions::minFontSize`
    /// would have it.
    std::optional<float> shrinkTo;
};

using StyleSheet = std::map<std::string, TextStyle, std::less<>>;

/// Lengths are in the units of the box.
struct TextOptions {
    float fontSize = 36;
    FontFace face = FontFace::Regular;
    Color color = Color::Black();

    Vec2 boxSize{0};
    HorizontalAlign horizontal = HorizontalAlign::Start;
    VerticalAlign vertical = VerticalAlign::Top;
    bool wrap = true;       ///< at the box's width, when it has one
    bool ellipsis = false;  ///< ends the text with "…" where it would leave the box
    /// Above zero, a text that does not fit the box shrinks, styled parts alike, by up to `minFontSize / fontSize`.
    float minFontSize = 0;
    float lineSpacing = 1;  ///< times the usual 1.2 font sizes

    /// Reads the tags b, i, u, br, size=N, size=N%, color=#RRGGBB[AA], style="Name", link="id" and noparse. Any other
    /// tag is drawn as it stands; one that is not closed lasts to the end.
    bool richText = true;
    /// Lays the characters out from the right in the order given: the caller has reversed the left-to-right runs.
    /// Without it the text is in reading order, and the Unicode bidirectional algorithm arranges it.
    bool rightToLeft = false;
    std::shared_ptr<const StyleSheet> styleSheet;

    bool operator==(const TextOptions&) const = default;
};

/// Rich text that draws `text` as it stands, whatever tags it holds. For text from outside the app.
std::string EscapeRichText(std::string_view text);

}  // namespace KIVO
