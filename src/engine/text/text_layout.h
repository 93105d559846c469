#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/text/text_options.h"

namespace KIVO {

class Font;

/// A text, shaped and placed in its box. Positions count from the box's lower left corner, y up; offsets are bytes of
/// the text as given. It needs a running engine but no renderer, and must not outlive the engine.
class TextLayout {
public:
    struct Glyph {
        const Font* font = nullptr;
        uint32_t index = 0;  ///< in the font; 0 where no font has the character
        Vec2 offset{0};      ///< from its pen position on the baseline
        float x = 0, advance = 0;
        float size = 0;
        Color color;
        size_t textOffset = 0;
        int link = -1;
        bool rightToLeft = false, italic = false, underlined = false;
    };

    struct Line {
        Rect rect;
        float baseline = 0;
        size_t textBegin = 0, textEnd = 0;
        std::vector<Glyph> glyphs;  ///< from left to right
    };

    TextLayout() = default;
    /// Invalid UTF-8 is drawn as replacement characters.
    TextLayout(std::string_view text, const TextOptions& options);

    const std::vector<Line>& Lines() const { return _lines; }
    /// The room that the text asks for, before any shrinking or ellipsis: the width without wrapping, and the height
    /// when wrapped at the box's width.
    Vec2 PreferredSize() const { return _preferredSize; }
    /// 1, or less where the text has shrunk to fit.
    float FitScale() const { return _fitScale; }
    bool IsTruncated() const { return _truncated; }

    /// The caret before the character at `textOffset`: as high as its line and of no width.
    Rect CaretAt(size_t textOffset) const;
    /// The offset whose caret is nearest to `point`.
    size_t OffsetAt(Vec2 point) const;

    /// The ids of the link tags, in order.
    const std::vector<std::string>& Links() const { return _links; }
    /// The index of the link under `point`, or -1.
    int LinkAt(Vec2 point) const;

    /// Draws with glyphs made for the size that they have on the screen. `tint` multiplies the colours.
    void Draw(DrawList& list, const Mat4& boxToScreen, Color tint = Color::White()) const;

private:
    std::vector<Line> _lines;
    std::vector<std::string> _links;
    Vec2 _preferredSize{0};
    float _fitScale = 1;
    bool _truncated = false;
};

/// Forgets the glyphs drawn so far; those still in use are made again.
void ClearGlyphAtlases();

}  // namespace KIVO
