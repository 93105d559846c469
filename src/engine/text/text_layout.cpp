/*
 * Breaks shaped text into lines, sets their glyphs on baselines, and answers for the result:
 * carets, offsets, links, drawing. The constructor shapes the text, runs `Place` on it at various
 * widths and scales, shrinks it by bisection where allowed, cuts it for an ellipsis if it still
 * leaves the box, and aligns the lines last. Until then the lines run downwards from y = 0. The
 * queries and `Draw` work from the finished lines and shape nothing again.
 */
#include "engine/text/text_layout.h"

#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/text_shaper.h"

namespace KIVO {
namespace {

constexpr float LINE_HEIGHT = 1.2f;  ///< font sizes
constexpr char32_t ELLIPSIS = U'\u2026';
constexpr float FIT_STEPS = 10;  ///< halvings of the range of scales when a text shrinks to fit

struct Placed {
    std::vector<TextLayout::Line> lines;
    float width = 0, height = 0;
};

struct LineRange {
    int begin = 0, end = 0;  ///< characters; `end` is past the line feed or the last character that shows
};

/// Greedy breaking at the places the line-break rules allow; a word longer than the line is broken where it must.
std::vector<LineRange> BreakLines(const ShapedText& shaped, float scale, float maxWidth) {
    // With advances of 10 and a `maxWidth` of 35, "ab cd" overflows at `c`, where a break is
    // allowed, so the lines are {0, 3} and {3, 5}.
    std::vector<LineRange> lines;
    const auto& chars = shaped.text.characters;
    const int count = int(chars.size());
    int begin = 0;
    // An empty text still passes once and gets the line {0, 0}; `Shortened` relies on there being
    // at least one line.
    while (begin < count || lines.empty()) {
        float width = 0;
        int lastBreak = -1, i = begin;
        for (; i < count; ++i) {
            if (chars[i].code == U'\n') break;
            if (i > begin && shaped.breakable[i]) lastBreak = i;
            const float next = width + shaped.advances[i] * scale;
            // Whitespace may run past the edge, so it stays with the line it ends. `i > begin`
            // puts at least one character on a line, however narrow; without it the outer loop
            // would not advance. A `maxWidth` of 0 turns wrapping off.
            if (maxWidth > 0 && next > maxWidth + 0.01f && !shaped.whitespace[i] && i > begin) {
                if (lastBreak > begin) i = lastBreak;
                break;
            }
            width = next;
        }
        if (i < count && chars[i].code == U'\n') {
            lines.push_back({begin, i});
            begin = i + 1;
            // A line feed at the end opens an empty last line: "a\n" gives {0, 1} and {2, 2}.
            if (begin == count) lines.push_back({begin, begin});
            continue;
        }
        lines.push_back({begin, i});
        begin = i;
        if (begin >= count) break;
    }
    return lines;
}

Placed Place(const ShapedText& shaped, const TextOptions& options, float scale, float maxWidth, size_t textSize) {
    Placed placed;
    const auto& chars = shaped.text.characters;
    const auto& styles = shaped.text.styles;
    // The text's own face sets the ascent and descent for the whole layout, so a span in another
    // font does not move the baseline.
    const Font* primary = FontLibrary::Current().Chain(options.face, false).empty()
                              ? nullptr
                              : FontLibrary::Current().Chain(options.face, false).front();
    const float ascent = primary ? primary->Ascent() : 0.8f, descent = primary ? primary->Descent() : 0.2f;

    float top = 0;
    for (const LineRange& range : BreakLines(shaped, scale, maxWidth)) {
        int shownEnd = range.end;  // trailing spaces take no room
        while (shownEnd > range.begin && shaped.whitespace[shownEnd - 1]) --shownEnd;

        TextLayout::Line line;
        line.textBegin = range.begin < int(chars.size()) ? chars[range.begin].textOffset : textSize;
        line.textEnd = range.end < int(chars.size()) ? chars[range.end].textOffset : textSize;
        // An empty line has no style to measure and takes the base size. Otherwise the largest
        // span decides, trailing spaces included.
        float size = options.fontSize;
        if (range.end > range.begin) size = 0;
        for (int i = range.begin; i < range.end; ++i) size = std::max(size, styles[chars[i].style].fontSize);
        size *= scale;

        std::vector<const ShapedText::Run*> runs;
        std::vector<uint8_t> levels;
        // Runs were shaped before the lines were known, so one run can spread over several lines.
        // Those that touch the shown part are gathered here, and their glyphs are filtered by
        // character below.
        for (const auto& run : shaped.runs) {
            if (run.end > range.begin && run.begin < shownEnd && !run.glyphs.empty()) {
                runs.push_back(&run);
                levels.push_back(run.level);
            }
        }
        float x = 0;
        for (const int r : VisualOrder(levels)) {
            for (const ShapedText::Glyph& g : runs[r]->glyphs) {
                if (g.character < range.begin || g.character >= shownEnd) continue;
                const TextSpanStyle& style = styles[chars[g.character].style];
                line.glyphs.push_back({g.font, g.index, g.offset * scale, x, g.advance * scale, style.fontSize * scale,
                                       style.color, chars[g.character].textOffset, style.link, runs[r]->rightToLeft,
                                       style.italic, style.underlined});
                x += g.advance * scale;
            }
        }
        const float height = size * LINE_HEIGHT * options.lineSpacing;
        line.rect = {0, -top - height, x, height};
        // Centres ascent and descent in the line. With size 10, height 12, ascent 0.8 and descent
        // 0.2 the baseline lies 6 + 3 = 9 below the line's top, which leaves 1 free above and
        // below.
        line.baseline = -top - height / 2 - (ascent - descent) / 2 * size;
        top += height;
        placed.width = std::max(placed.width, x);
        placed.lines.push_back(std::move(line));
    }
    placed.height = top;
    return placed;
}

// The margin keeps rounding from rejecting a text that just fits; `BreakLines` allows the same on
// the width.
bool Fits(const Placed& placed, const TextOptions& options) {
    return placed.height <= options.boxSize.y + 0.01f && placed.width <= options.boxSize.x + 0.01f;
}

/// The characters up to where "…" still fits at the end of the last line that fits the box.
RichText Shortened(const ShapedText& shaped, const Placed& placed, const TextOptions& options, float scale) {
    RichText text = shaped.text;
    size_t kept = 0;
    float height = 0;
    for (const auto& line : placed.lines) {
        // The first line is kept even when it is taller than the box, so that the ellipsis has a
        // line to stand on.
        if (kept > 0 && height + line.rect.height > options.boxSize.y + 0.01f) break;
        height += line.rect.height;
        ++kept;
    }
    const auto& last = placed.lines[std::max<size_t>(kept, 1) - 1];
    int end = 0;
    while (end < int(text.characters.size()) && text.characters[end].textOffset < last.textBegin) ++end;
    const int lineBegin = end;
    const Font* font = FontLibrary::Current().FontFor(options.face, false, ELLIPSIS);
    const float room = options.boxSize.x - (font ? font->HasCharacter(ELLIPSIS) : false) * options.fontSize * scale;
    float width = 0;
    // Runs on past the line's old end, up to a line feed or the end of the room, so part of a word
    // that had wrapped can show before the ellipsis.
    while (end < int(text.characters.size()) && text.characters[end].code != U'\n') {
        width += shaped.advances[end] * scale;
        if (width > room && end > lineBegin) break;
        ++end;
    }
    while (end > lineBegin && shaped.whitespace[end - 1]) --end;
    const int style = end > 0 ? text.characters[end - 1].style : 0;
    const size_t offset = end < int(text.characters.size()) ? text.characters[end].textOffset : 0;
    text.characters.resize(end);
    text.characters.push_back({ELLIPSIS, offset, style});
    return text;
}

}  // namespace

TextLayout::TextLayout(std::string_view text, const TextOptions& options) {
    ShapedText shaped = ShapedText::Shape(RichText::Parse(text, options), options);
    _links = shaped.text.links;
    const bool boxed = options.boxSize.x > 0 && options.boxSize.y > 0;
    const float wrapWidth = options.wrap ? options.boxSize.x : 0;

    // A width of 0 means no wrapping, which gives the natural width.
    const Placed unwrapped = Place(shaped, options, 1, 0, text.size());
    Placed placed = wrapWidth > 0 ? Place(shaped, options, 1, wrapWidth, text.size()) : unwrapped;
    _preferredSize = {unwrapped.width, placed.height};

    float least = shaped.text.shrinkTo;
    // The smaller limit wins: a base size of 40 with a minimum of 20 allows 0.5, even if the
    // styles stop at 0.8.
    if (options.minFontSize > 0) least = std::min(least, options.minFontSize / options.fontSize);
    if (boxed && least < 1 && !Fits(placed, options)) {
        float low = std::max(least, 0.01f), high = 1;
        // Tries the smallest scale first. If even that does not fit, the text stays at it and the
        // ellipsis step may cut the rest. If it fits, the search keeps `low` as a scale that fits
        // and `high` as one that does not, with `best` the layout at `low`, so `_fitScale` and
        // `placed` agree afterwards.
        Placed best = Place(shaped, options, low, wrapWidth, text.size());
        if (Fits(best, options)) {
            for (int step = 0; step < FIT_STEPS; ++step) {
                const float middle = (low + high) / 2;
                Placed trial = Place(shaped, options, middle, wrapWidth, text.size());
                if (Fits(trial, options)) {
                    low = middle;
                    best = std::move(trial);
                } else {
                    high = middle;
                }
            }
        }
        _fitScale = low;
        placed = std::move(best);
    }
    if (boxed && options.ellipsis && !Fits(placed, options)) {
        // The cut text is shaped again because the ellipsis is a new character and has no glyph or
        // advance yet. The scale found above stays.
        shaped = ShapedText::Shape(Shortened(shaped, placed, options, _fitScale), options);
        placed = Place(shaped, options, _fitScale, wrapWidth, text.size());
        _truncated = true;
    }

    // Into the box: lines are placed from y = 0 downwards so far.
    const float boxTop = options.boxSize.y;
    // Moving by the box's height puts the first line's top at the top of the box. For the middle,
    // a box of 100 and a text of 40 give 100 - 30 = 70, so the text covers 70 down to 30.
    float shift = boxTop;
    if (options.vertical == VerticalAlign::Middle) shift = boxTop - (boxTop - placed.height) / 2;
    if (options.vertical == VerticalAlign::Bottom) shift = placed.height;
    HorizontalAlign align = options.horizontal;
    if (align == HorizontalAlign::Start) align = shaped.rightToLeft ? HorizontalAlign::Right : HorizontalAlign::Left;
    if (align == HorizontalAlign::End) align = shaped.rightToLeft ? HorizontalAlign::Left : HorizontalAlign::Right;
    // The rectangle, the baseline and the glyphs must move together, since carets, hit tests and
    // drawing combine them.
    for (Line& line : placed.lines) {
        float dx = 0;
        if (align == HorizontalAlign::Center) dx = (options.boxSize.x - line.rect.width) / 2;
        if (align == HorizontalAlign::Right) dx = options.boxSize.x - line.rect.width;
        line.rect.x += dx;
        line.rect.y += shift;
        line.baseline += shift;
        for (Glyph& glyph : line.glyphs) glyph.x += dx;
    }
    _lines = std::move(placed.lines);
}

Rect TextLayout::CaretAt(size_t textOffset) const {
    for (size_t l = 0; l < _lines.size(); ++l) {
        const Line& line = _lines[l];
        const bool last = l + 1 == _lines.size();
        if (textOffset < line.textBegin || (!last && textOffset >= line.textEnd)) continue;
        // Glyphs are in visual order, so the smallest offset that qualifies is wanted, not the
        // first glyph that does.
        const Glyph* after = nullptr;  // the glyph of the first character at or after the offset
        for (const Glyph& glyph : line.glyphs) {
            if (glyph.textOffset >= textOffset && (!after || glyph.textOffset < after->textOffset)) after = &glyph;
        }
        // With no glyph after the offset the caret goes to the line's end: the right edge, or the
        // left one if the first glyph is right to left.
        float x = line.rect.x + (line.glyphs.empty() || !line.glyphs.front().rightToLeft ? line.rect.width : 0);
        if (after) x = after->rightToLeft ? after->x + after->advance : after->x;
        return {x, line.rect.y, 0, line.rect.height};
    }
    return _lines.empty() ? Rect{} : Rect{_lines.front().rect.x, _lines.front().rect.y, 0, _lines.front().rect.height};
}

size_t TextLayout::OffsetAt(Vec2 point) const {
    if (_lines.empty()) return 0;
    const Line* nearest = &_lines.front();
    // Lines run from top to bottom, and each whose top is above the point replaces the one before.
    // A point above the text gives the first line, one below it the last.
    for (const Line& line : _lines) {
        if (point.y < line.rect.y + line.rect.height) nearest = &line;
    }
    // Carets stand before each character and at the line's end, never inside a character's bytes.
    std::vector<size_t> offsets{nearest->textBegin, nearest->textEnd};
    for (const Glyph& glyph : nearest->glyphs) offsets.push_back(glyph.textOffset);
    size_t best = nearest->textBegin;
    float bestDistance = INFINITY;
    for (const size_t offset : offsets) {
        const float distance = std::abs(CaretAt(offset).x - point.x);
        if (distance < bestDistance) best = offset, bestDistance = distance;
    }
    return best;
}

int TextLayout::LinkAt(Vec2 point) const {
    for (const Line& line : _lines) {
        if (point.y < line.rect.y || point.y >= line.rect.y + line.rect.height) continue;
        for (const Glyph& glyph : line.glyphs) {
            if (glyph.link >= 0 && point.x >= glyph.x && point.x < glyph.x + glyph.advance) return glyph.link;
        }
    }
    return -1;
}

void TextLayout::Draw(DrawList& list, const Mat4& boxToScreen, Color tint) const {
    // The second column is the box's y axis on the screen, so its length is pixels per box unit,
    // even under rotation.
    const float scale = glm::length(Vec2(boxToScreen[1]));
    const bool upright = std::abs(boxToScreen[0][1]) < 1e-4f && std::abs(boxToScreen[1][0]) < 1e-4f;
    GlyphAtlas& atlas = GlyphAtlas::Current();
    for (const Line& line : _lines) {
        for (const Glyph& glyph : line.glyphs) {
            const Color color = glyph.color * tint;
            const Vec2 pen{glyph.x + glyph.offset.x, line.baseline + glyph.offset.y};
            // Comes before the font and texture checks, so that spaces are underlined too. At size
            // 100 the bar lies from 12 to 5 below the baseline.
            if (glyph.underlined) {
                const Rect bar{glyph.x, line.baseline - glyph.size * 0.12f, glyph.advance, glyph.size * 0.07f};
                list.AddQuad(CornersOf(bar, boxToScreen), color);
            }
            // Dropping glyphs under one pixel also keeps `pixelSize` at 1 or more for the division
            // below.
            if (!glyph.font || glyph.size * scale < 1) continue;
            const int pixelSize = int(std::lround(glyph.size * scale));
            const GlyphAtlas::Entry& entry = atlas.Get(*glyph.font, glyph.index, pixelSize);
            if (!entry.texture) continue;
            // A font whose name says it is italic is not slanted a second time.
            const float shear = glyph.italic && glyph.font->Name().find("Italic") == std::string::npos ? 0.2f : 0;
            if (upright && shear == 0) {
                // One texel to a pixel, at a whole pixel, so that the glyph stays as sharp as it was rasterised.
                const Vec2 screenPen = boxToScreen * Vec4(pen, 0, 1);
                const Vec2 origin = glm::round(screenPen) + entry.origin;
                list.AddRect({origin.x, origin.y, entry.size.x, entry.size.y}, color, entry.texture, entry.uv);
            } else {
                // Atlas entries are in pixels at the rounded size. A size of 20 at scale 1.52 is
                // 30.4 pixels, made at 30, so 20 / 30 turns the entry back into box units.
                const float toBox = glyph.size / float(pixelSize);
                const Vec2 origin = pen + entry.origin * toBox, size = entry.size * toBox;
                Corners corners = CornersOf({origin.x, origin.y, size.x, size.y}, boxToScreen);
                const Vec2 lean = Vec2(boxToScreen[0]) * (size.y * shear);
                corners[1] += lean, corners[2] += lean;
                list.AddQuad(corners, color, entry.texture, entry.uv);
            }
        }
    }
}

}  // namespace KIVO
