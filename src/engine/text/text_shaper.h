#pragma once

#include <vector>

#include "engine/text/rich_text.h"

namespace KIVO {

class Font;

/// A rich text shaped once at its own sizes, before it is broken into lines. Lengths are in box units at a fit scale
/// of 1: shaping is linear in size, so a smaller scale multiplies them.
struct ShapedText {
    struct Glyph {
        const Font* font = nullptr;
        uint32_t index = 0;
        Vec2 offset{0};
        float advance = 0;
        int character = 0;  ///< the first character of its cluster
    };

    /// Characters of one look, font and direction, with their glyphs in visual order.
    struct Run {
        int begin = 0, end = 0;  ///< characters
        bool rightToLeft = false;
        uint8_t level = 0;  ///< of the bidirectional algorithm: odd is right to left
        std::vector<Glyph> glyphs;
    };

    static ShapedText Shape(RichText text, const TextOptions& options);

    RichText text;
    std::vector<Run> runs;         ///< in the order of the characters
    std::vector<float> advances;   ///< for each character: its glyphs' advances
    std::vector<bool> breakable;   ///< for each character: whether a line may begin there
    std::vector<bool> whitespace;  ///< for each character
    bool rightToLeft = false;      ///< the paragraph's direction
};

/// The runs of a line, given by their levels, in the order in which they are drawn from the left.
std::vector<int> VisualOrder(const std::vector<uint8_t>& levels);

}  // namespace KIVO
