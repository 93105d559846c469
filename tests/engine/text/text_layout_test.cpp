/*
 * Checks how rich text is parsed, shaped, broken into lines and drawn, mostly by building a layout
 * from a string and options and then reading its lines and glyphs. Glyphs are listed from left to
 * right as seen, while their text offsets count bytes of the source string, tags included, so the
 * two orders part ways in right-to-left text. Y grows upwards, and the first line touches the top
 * of the box. Some tests call the parser directly, where lines and fonts don't matter. The later
 * tests also draw into a list, count the glyphs in the atlas, and map offsets to carets and back.
 */
#include "engine/text/text_layout.h"

#include <random>
#include <set>

#include "engine/text/font.h"
#include "engine/text/glyph_atlas.h"
#include "engine/text/rich_text.h"
#include "support/engine/engine_test.h"

namespace KIVO {
namespace {

using Testing::EngineTest;

// The default size of 40 gives the lines of 48 that several tests count on. Options not set here
// keep their defaults.
TextOptions Box(float width, float height, float fontSize = 40) {
    TextOptions options;
    options.fontSize = fontSize;
    options.boxSize = {width, height};
    return options;
}

// Names come in order of first appearance, joined by commas. Text without glyphs gives an empty
// string.
std::string FontOf(const TextLayout& layout) {
    std::string names;
    for (const auto& line : layout.Lines()) {
        for (const auto& glyph : line.glyphs) {
            const std::string& name = glyph.font ? glyph.font->Name() : "none";
            if (names.find(name) == std::string::npos) names += (names.empty() ? "" : ",") + name;
        }
    }
    return names;
}

class TextLayoutTest : public EngineTest {};

TEST_F(TextLayoutTest, WrapsAtSpacesWithinTheBoxAndStacksLinesDownFromTheTop) {
    const TextLayout layout("The quick brown fox jumps over the lazy dog", Box(300, 1000));
    ASSERT_GE(layout.Lines().size(), 3u);
    // Each line's upper edge must meet the lower edge of the one before: 1000, then 952, then 904.
    float top = 1000;
    for (const auto& line : layout.Lines()) {
        EXPECT_LE(line.rect.width, 300.01f);
        EXPECT_NEAR(line.rect.y + line.rect.height, top, 0.01f);
        EXPECT_NEAR(line.rect.height, 48, 0.01f);  // 1.2 font sizes
        EXPECT_GT(line.baseline, line.rect.y);
        EXPECT_LT(line.baseline, line.rect.y + line.rect.height);
        top = line.rect.y;
    }
    // Lines break between words: each begins with a letter, never a space.
    const std::string text = "The quick brown fox jumps over the lazy dog";
    for (const auto& line : layout.Lines()) EXPECT_NE(text[line.textBegin], ' ');
    // The preferred width is that of the unwrapped text, so it exceeds the box although no line
    // does. The height counts the wrapped lines: three would give 144.
    EXPECT_GT(layout.PreferredSize().x, 300);
    EXPECT_NEAR(layout.PreferredSize().y, 48 * layout.Lines().size(), 0.01f);
}

TEST_F(TextLayoutTest, ReadsKnownTagsAndDrawsTheRestAsTheyStand) {
    auto sheet = std::make_shared<StyleSheet>();
    (*sheet)["Title"] = {.fontSize = 80, .face = FontFace::Black, .color = Color::Hex(0x336699)};
    TextOptions options = Box(2000, 400);
    options.styleSheet = sheet;
    const std::string text =
        R"(<color=#FF0000>R</color><b>B</b><size=50%>s</size><style="Title">T</style><link="more">L</link><x><i>I)";
    const TextLayout layout(text, options);
    ASSERT_EQ(layout.Lines().size(), 1u);
    const auto& glyphs = layout.Lines()[0].glyphs;
    ASSERT_EQ(glyphs.size(), 9u);  // R B s T L, then "<x>" as it stands, then I
    EXPECT_EQ(glyphs[0].color, Color::Hex(0xFF0000));
    EXPECT_EQ(glyphs[1].font->Name(), "Lato-Bold");
    // A percentage is taken of the size in the options: 50% of 40. The style's 80 below is an
    // absolute size.
    EXPECT_FLOAT_EQ(glyphs[2].size, 20);
    EXPECT_FLOAT_EQ(glyphs[3].size, 80);
    EXPECT_EQ(glyphs[3].font->Name(), "Lato-Black");
    EXPECT_EQ(glyphs[3].color, Color::Hex(0x336699));
    // A link is an index into Links(), and -1 stands for no link.
    EXPECT_EQ(glyphs[4].link, 0);
    EXPECT_EQ(glyphs[5].textOffset, text.find("<x>"));
    EXPECT_TRUE(glyphs[8].italic);  // never closed: lasts to the end
    EXPECT_THAT(layout.Links(), testing::ElementsAre("more"));
    const auto& line = layout.Lines()[0];
    // One unit right of the glyph's origin and five above the baseline lies inside the letter's
    // part of the line.
    EXPECT_EQ(layout.LinkAt({glyphs[4].x + 1, line.baseline + 5}), 0);
    EXPECT_EQ(layout.LinkAt({glyphs[0].x + 1, line.baseline + 5}), -1);
}

TEST_F(TextLayoutTest, MalformedTagsStayAsTheyStand) {
    const struct {
        const char *text, *shown;
    } cases[] = {
        {"a<b", "a<b"},
        {"</b>x", "</b>x"},
        {"<size=abc>x", "<size=abc>x"},
        {"<size=-5>x", "<size=-5>x"},
        {"<color=#GG0000>x", "<color=#GG0000>x"},
        {"<style=\"Missing\">x", "<style=\"Missing\">x"},
        {"<b=1>x", "<b=1>x"},
        {"<noparse><b>x</b></noparse>", "<b>x</b>"},
        {"<br>", "\n"},
        {"<>x", "<>x"},
    };
    for (const auto& c : cases) {
        std::string shown;
        // The parsed characters are encoded as UTF-8 again, so that a tag left as text can be
        // compared with its source.
        for (const auto& character : RichText::Parse(c.text, {}).characters) AppendUtf8(shown, character.code);
        EXPECT_EQ(shown, c.shown) << c.text;
    }
    // Closing a tag closes those opened inside it.
    const RichText nested = RichText::Parse("<b><i>x</b>y", {});
    // Character 0 is x and character 1 is y, as tags yield no characters. Each character holds an
    // index into the shared list of styles.
    EXPECT_FALSE(nested.styles[nested.characters[1].style].italic);
}

TEST_F(TextLayoutTest, DrawsInvalidUtf8AsReplacementCharacters) {
    // 0xC3 starts a two-byte sequence, but "(" can't continue it, so only 0xC3 is replaced and "("
    // survives. The cut-off sequence at the end gives one replacement for each of its two bytes.
    const TextLayout layout("a\xFF\xC3(b\xE2\x82", Box(1000, 100));
    ASSERT_EQ(layout.Lines().size(), 1u);
    EXPECT_EQ(layout.Lines()[0].glyphs.size(), 7u);  // a, ?, ?, (, b, ?, ?
    // Glyph 0 is the font's mark for a missing character, so any other index shows that the
    // replacement was really found.
    for (const size_t bad : {1, 2, 5, 6}) EXPECT_NE(layout.Lines()[0].glyphs[bad].index, 0u) << bad;
}

TEST_F(TextLayoutTest, FallsBackToFontsThatHaveTheCharacters) {
    EXPECT_EQ(FontOf(TextLayout("Hi", Box(0, 0))), "Lato-Regular");
    EXPECT_EQ(FontOf(TextLayout("\u05E9\u05DC\u05D5\u05DD", Box(0, 0))), "NotoSansHebrew-Regular");
    EXPECT_EQ(FontOf(TextLayout("\u0645\u0631\u062D\u0628\u0627", Box(0, 0))), "NotoSansArabic-Regular");
    TextOptions icons = Box(0, 0);
    icons.face = FontFace::Icons;
    EXPECT_EQ(FontOf(TextLayout("\uE88A", icons)), "MaterialIcons-Regular");
}

TEST_F(TextLayoutTest, RightToLeftFlagLaysTheCharactersFromTheRightWithArabicJoined) {
    TextOptions options = Box(1000, 100);
    options.rightToLeft = true;
    // Three beh: joined, the three have three different forms; alone each has the isolated one.
    const TextLayout joined("\u0628\u0628\u0628", options);
    const TextLayout alone("\u0628", options);
    const auto& glyphs = joined.Lines()[0].glyphs;
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_NE(glyphs[0].index, glyphs[1].index);
    EXPECT_NE(glyphs[1].index, glyphs[2].index);
    // The rightmost glyph is the first letter in its initial form. Were the letters not joined, it
    // would equal the isolated form.
    EXPECT_NE(glyphs[2].index, alone.Lines()[0].glyphs[0].index);
    EXPECT_EQ(glyphs[2].textOffset, 0u);  // the first character is the rightmost
    // Latin given reversed by the caller reads correctly from the left, right-aligned by default.
    const TextLayout latin("cba", options);
    const auto& letters = latin.Lines()[0].glyphs;
    ASSERT_EQ(letters.size(), 3u);
    // The first character given, c, stands rightmost, so the leftmost glyph is a, at byte 2.
    EXPECT_EQ(letters[0].textOffset, 2u);
    EXPECT_EQ(letters[2].textOffset, 0u);
    EXPECT_NEAR(letters[2].x + letters[2].advance, 1000, 0.01f);
}

TEST_F(TextLayoutTest, WithoutTheFlagTheBidirectionalAlgorithmOrdersMixedText) {
    // Each Hebrew letter takes two bytes, at 3 and 5, so the second space is at 7.
    const TextLayout layout("ab \u05D0\u05D1 cd", Box(1000, 100));
    std::vector<size_t> order;
    for (const auto& glyph : layout.Lines()[0].glyphs) order.push_back(glyph.textOffset);
    // a b space, then the Hebrew pair from its second letter, then space c d.
    EXPECT_THAT(order, testing::ElementsAre(0, 1, 2, 5, 3, 7, 8, 9));
}

TEST_F(TextLayoutTest, ShrinksToFitOrEndsWithAnEllipsis) {
    TextOptions fit = Box(200, 50, 60);
    fit.minFontSize = 10;
    // Without wrapping, a smaller size is the only way to fit the width. The least scale is 10 /
    // 60, about 0.17.
    fit.wrap = false;
    const TextLayout shrunk("A rather long title", fit);
    EXPECT_LT(shrunk.FitScale(), 1);
    EXPECT_GE(shrunk.FitScale(), 10.0f / 60);
    EXPECT_LE(shrunk.Lines()[0].rect.width, 200.01f);

    // A style may ask for the same of the text it is used in.
    auto sheet = std::make_shared<StyleSheet>();
    (*sheet)["Fit"] = {.shrinkTo = 0.5f};
    TextOptions styled = Box(200, 50, 60);
    styled.wrap = false;
    styled.styleSheet = sheet;
    const TextLayout shrunkByStyle("<style=Fit>A rather long title</style>", styled);
    EXPECT_GE(shrunkByStyle.FitScale(), 0.5f);
    EXPECT_LT(shrunkByStyle.FitScale(), 1);
    // The same options without the tag leave the text at full size, so the shrinking above came
    // from the style alone.
    EXPECT_EQ(TextLayout("A rather long title", styled).FitScale(), 1);

    // Two lines take 96 of the 100 units; a third would need 144.
    TextOptions cut = Box(200, 100, 40);  // room for two lines
    cut.ellipsis = true;
    const TextLayout truncated("one two three four five six seven eight nine ten", cut);
    EXPECT_TRUE(truncated.IsTruncated());
    ASSERT_EQ(truncated.Lines().size(), 2u);
    const auto& last = truncated.Lines().back();
    EXPECT_LE(last.rect.width, 200.01f);
    EXPECT_EQ(last.glyphs.back().index, TextLayout("\u2026", Box(0, 0)).Lines()[0].glyphs[0].index);
    EXPECT_FALSE(TextLayout("short", cut).IsTruncated());
}

TEST_F(TextLayoutTest, RasterisesGlyphsAtTheirSizeOnTheScreenAndRemakesThemAfterAClear) {
    const TextLayout layout("H", Box(500, 100, 50));
    const auto height = [&](float scale) {
        DrawList list({2000, 2000});
        // The scale is in the matrix, not the layout, so one layout is drawn at 50 and at 150
        // pixels per em.
        layout.Draw(list, glm::scale(Mat4(1), Vec3(scale, scale, 1)));
        const Rect bounds = BoundsOf({list.Vertices()[0].position, list.Vertices()[1].position,
                                      list.Vertices()[2].position, list.Vertices()[5].position});
        EXPECT_TRUE(list.Batches()[0].texture);
        return bounds.height;
    };
    const float small = height(1), large = height(3);
    EXPECT_NEAR(large / small, 3, 0.15);  // a capital H is some 0.72 em at each size, never a stretched bitmap
    const size_t glyphs = GlyphAtlas::Current().GlyphCount();
    // The same letter at two sizes takes two entries. This count needs an atlas that was empty
    // when the test began.
    EXPECT_EQ(glyphs, 2u);
    ClearGlyphAtlases();
    EXPECT_EQ(GlyphAtlas::Current().GlyphCount(), 0u);
    // The layout made before the clear is drawn again, so it must fetch its glyph anew. Only this
    // size is drawn, hence one entry afterwards.
    EXPECT_NEAR(height(1), small, 0.01f);
    EXPECT_EQ(GlyphAtlas::Current().GlyphCount(), 1u);
}

TEST_F(TextLayoutTest, SurvivesAnyBytesInAnyBox) {
    // Pieces that the parser, the line breaker and the shaper treat specially, put together at random.
    const std::string_view pieces[] = {
        "<b>",      "</b>",    "<i>",       "<size=10>",    "<size=300%>", "</size>", "<color=#FF0000>",
        "<link=x>", "</link>", "<noparse>", "<br>",         "<",           ">",       " ",
        "\n",       "\t",      "word",      "\u0628\u0628", "\u05D0",      "\xFF",    "\xE2\x82",
        "\u200D",   "\u0301",  "\uE88A"};
    // The fixed seed brings a failing round back when the same build runs again. Adding a piece or
    // a draw changes the rounds that follow.
    std::mt19937 random(7);
    for (int round = 0; round < 300; ++round) {
        std::string text;
        const int count = int(random() % 12);
        for (int i = 0; i < count; ++i) text += pieces[random() % std::size(pieces)];
        // Widths and heights may be 0, and sizes run from 10 to 69, so the minimum of 8 below
        // always leaves room to shrink.
        TextOptions options = Box(float(random() % 400), float(random() % 200), 10 + float(random() % 60));
        options.rightToLeft = random() % 2;
        options.ellipsis = random() % 2;
        options.wrap = random() % 3 != 0;
        options.minFontSize = random() % 2 ? 8 : 0;
        options.horizontal = HorizontalAlign(random() % 5);
        options.vertical = VerticalAlign(random() % 3);
        const TextLayout layout(text, options);
        DrawList list({500, 500});
        layout.Draw(list, Mat4(1));
        // The middle offset may fall inside a tag or a multi-byte character. For empty text all
        // three offsets are 0.
        for (const size_t offset : {size_t(0), text.size() / 2, text.size()}) {
            const Rect caret = layout.CaretAt(offset);
            EXPECT_TRUE(std::isfinite(caret.x) && std::isfinite(caret.y)) << text;
            // The offset found needn't equal the one asked for, but it must be a place where a
            // caret can stand.
            const size_t found = layout.OffsetAt(caret.Center());
            ASSERT_LE(found, text.size()) << text;
            std::set<size_t> carets{text.size()};  // before a character, or at a line's ends: never inside one
            for (const auto& line : layout.Lines()) {
                carets.insert({line.textBegin, line.textEnd});
                for (const auto& glyph : line.glyphs) carets.insert(glyph.textOffset);
            }
            EXPECT_TRUE(carets.contains(found)) << text;
        }
        EXPECT_GE(layout.LinkAt({10, 10}), -1);
    }
}

TEST_F(TextLayoutTest, EscapedTextDrawsItsTagsAsTheyStand) {
    // The second text holds a closing noparse tag, which would end a plain noparse wrapper early
    // and let the italic tag after it take effect.
    for (const std::string text : {"<b>x</b>", "a</noparse><i>b", "plain"}) {
        std::u32string shown, given;
        for (const auto& c : RichText::Parse(EscapeRichText(text), {}).characters) shown += c.code;
        // Widening byte by byte gives the right characters only because these texts are ASCII.
        for (const char c : text) given += char32_t(c);
        EXPECT_EQ(shown, given) << text;
    }
}

}  // namespace
}  // namespace KIVO
