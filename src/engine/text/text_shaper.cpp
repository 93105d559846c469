/*
 * Turns styled characters into positioned glyphs, with ICU for direction and line breaks and
 * HarfBuzz for shaping. `Shape` fills arrays with one slot per character (levels, break places,
 * whitespace, fonts), then cuts the text into runs that agree in style, font and level and shapes
 * each by itself. ICU counts in UTF-16 units, so `characterOf` leads its answers back to
 * characters. Line breaking reads the advances, and `VisualOrder` arranges the runs of a line.
 */
#include "engine/text/text_shaper.h"

#include <hb.h>
#include <unicode/ubidi.h>
#include <unicode/ubrk.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

#include "engine/text/font.h"

namespace KIVO {
namespace {

// Marks and zero-width joiners act on the letters next to them, so they should share a font, and
// with it a run, with the letter before.
bool IsJoiner(char32_t c) {
    return c == 0x200C || c == 0x200D || (U_GET_GC_MASK(UChar32(c)) & U_GC_M_MASK) != 0;
}

/// Characters of no script of their own stay in the font before them, so that a run is not split by a space.
bool IsNeutral(char32_t c) {
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(UChar32(c), &status);
    return script == USCRIPT_COMMON || script == USCRIPT_INHERITED;
}

// `characterOf` must come in empty: it gains one entry per unit, the index of the unit's
// character. From U+10000 up a character takes two units with the same index: U+1F600 leaves
// 0xF600 and becomes 0xD83D, 0xDE00.
std::vector<UChar> Utf16(const std::vector<RichText::Character>& characters, std::vector<int>& characterOf) {
    std::vector<UChar> units;
    for (size_t i = 0; i < characters.size(); ++i) {
        const char32_t c = characters[i].code;
        if (c >= 0x10000) {
            units.push_back(UChar(0xD800 + ((c - 0x10000) >> 10)));
            characterOf.push_back(int(i));
            units.push_back(UChar(0xDC00 + ((c - 0x10000) & 0x3FF)));
        } else {
            units.push_back(UChar(c));
        }
        characterOf.push_back(int(i));
    }
    return units;
}

}  // namespace

ShapedText ShapedText::Shape(RichText text, const TextOptions& options) {
    ShapedText shaped;
    shaped.text = std::move(text);
    const auto& characters = shaped.text.characters;
    const auto& styles = shaped.text.styles;
    const size_t count = characters.size();
    shaped.advances.assign(count, 0);
    shaped.breakable.assign(count, false);
    shaped.whitespace.assign(count, false);
    if (count == 0) {
        shaped.rightToLeft = options.rightToLeft;
        return shaped;
    }

    std::vector<int> characterOf;
    const std::vector<UChar> units = Utf16(characters, characterOf);

    // Direction: all right to left under the flag, else by the bidirectional algorithm.
    std::vector<uint8_t> levels(count, options.rightToLeft ? 1 : 0);
    shaped.rightToLeft = options.rightToLeft;
    if (!options.rightToLeft) {
        UErrorCode status = U_ZERO_ERROR;
        UBiDi* bidi = ubidi_openSized(int32_t(units.size()), 0, &status);
        // The first strongly directional character decides, and left to right holds if there is
        // none. If ICU fails, the levels stay 0.
        ubidi_setPara(bidi, units.data(), int32_t(units.size()), UBIDI_DEFAULT_LTR, nullptr, &status);
        if (U_SUCCESS(status)) {
            const UBiDiLevel* unitLevels = ubidi_getLevels(bidi, &status);
            for (size_t u = 0; U_SUCCESS(status) && u < units.size(); ++u) levels[characterOf[u]] = unitLevels[u];
            // With several paragraphs this is the level of the first, so one direction settles
            // `Start` and `End` for the whole text.
            shaped.rightToLeft = ubidi_getParaLevel(bidi) % 2 == 1;
        }
        ubidi_close(bidi);
    }

    // Where lines may begin.
    UErrorCode status = U_ZERO_ERROR;
    UBreakIterator* breaks = ubrk_open(UBRK_LINE, "", units.data(), int32_t(units.size()), &status);
    if (U_SUCCESS(status)) {
        for (int32_t at = ubrk_first(breaks); at != UBRK_DONE; at = ubrk_next(breaks)) {
            // ICU also reports the start and end of the text. Neither begins a further line, and
            // the end has no entry in `characterOf`.
            if (at > 0 && size_t(at) < units.size()) shaped.breakable[characterOf[at]] = true;
        }
    }
    ubrk_close(breaks);
    for (size_t i = 0; i < count; ++i) shaped.whitespace[i] = u_isUWhiteSpace(UChar32(characters[i].code));

    // A font for each character.
    const FontLibrary& fonts = FontLibrary::Current();
    std::vector<const Font*> fontOf(count, nullptr);
    for (size_t i = 0; i < count; ++i) {
        const TextSpanStyle& style = styles[characters[i].style];
        const char32_t c = characters[i].code;
        const Font* before = i > 0 && characters[i - 1].style == characters[i].style ? fontOf[i - 1] : nullptr;
        // A space after an Arabic word keeps that word's font if the font has it; otherwise the
        // library chooses as for other characters.
        if (before && (IsJoiner(c) || IsNeutral(c)) && before->HasCharacter(c)) {
            fontOf[i] = before;
        } else {
            fontOf[i] = fonts.FontFor(style.face, style.italic, c);
        }
    }

    // Runs of one look, font and level, none across a line feed.
    hb_buffer_t* buffer = hb_buffer_create();
    for (size_t begin = 0; begin < count;) {
        size_t end = begin + 1;
        // A line feed becomes a run without glyphs, so its advance stays 0 and `Place` passes over
        // it.
        const bool newline = characters[begin].code == U'\n';
        while (!newline && end < count && characters[end].code != U'\n' &&
               characters[end].style == characters[begin].style && fontOf[end] == fontOf[begin] &&
               levels[end] == levels[begin]) {
            ++end;
        }
        Run run{int(begin), int(end), levels[begin] % 2 == 1, levels[begin]};
        const Font* font = fontOf[begin];
        if (!newline && font) {
            hb_buffer_clear_contents(buffer);
            // The character's index goes in as the cluster value, which HarfBuzz hands back with
            // the glyphs.
            for (size_t i = begin; i < end; ++i) hb_buffer_add(buffer, characters[i].code, unsigned(i));
            hb_buffer_set_content_type(buffer, HB_BUFFER_CONTENT_TYPE_UNICODE);
            // Guesses script and language. The direction is set afterwards because the level must
            // decide it, not the guess.
            hb_buffer_guess_segment_properties(buffer);
            hb_buffer_set_direction(buffer, run.rightToLeft ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
            hb_shape(font->Shaper(), buffer, nullptr, 0);
            unsigned length = 0;
            const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &length);
            const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, &length);
            // At size 36 with 1000 units per em, an advance of 500 becomes 18.
            const float unit = styles[characters[begin].style].fontSize / font->UnitsPerEm();
            for (unsigned g = 0; g < length; ++g) {
                Glyph glyph{font, infos[g].codepoint,
                            Vec2(float(positions[g].x_offset), float(positions[g].y_offset)) * unit,
                            float(positions[g].x_advance) * unit, int(infos[g].cluster)};
                // A cluster's advances add up on its first character. The others in a ligature
                // keep 0, so line breaking counts its width once.
                shaped.advances[glyph.character] += glyph.advance;
                run.glyphs.push_back(glyph);
            }
        }
        shaped.runs.push_back(std::move(run));
        begin = end;
    }
    hb_buffer_destroy(buffer);
    return shaped;
}

std::vector<int> VisualOrder(const std::vector<uint8_t>& levels) {
    // Lists run indices from the left: levels {0, 1, 1, 0} give {0, 2, 1, 3}.
    std::vector<int> order(levels.size());
    if (levels.empty()) return order;
    ubidi_reorderVisual(reinterpret_cast<const UBiDiLevel*>(levels.data()), int32_t(levels.size()), order.data());
    return order;
}

}  // namespace KIVO
