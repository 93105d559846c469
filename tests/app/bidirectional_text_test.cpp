#include <gtest/gtest.h>

#include "app/localization/bidirectional_speller.h"
#include "app/localization/text_helpers.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "support/engine/engine_test.h"

namespace KIVO::Testing {
namespace {

using App::BidirectionalSpeller;
using App::TextHelpers;

// R and S stand for right-to-left letters in the cases below: Hebrew alef and bet.
#define R "\u05D0"
#define S "\u05D1"

TEST(BidirectionalSpeller, ReversesEachLeftToRightRunInPlaceAndKeepsTheRest) {
    const struct {
        const char *text, *respelled;
    } cases[] = {
        {R R " abc 12 " R R, R R " 21 cba " R R},
        {R R " abc.", R R " cba."},        // a neutral that ends the text closes the run and keeps its place
        {"abc def", "fed cba"},            // all left to right: reversed as a whole
        {" abc " R R, " cba " R R},        // a neutral before any Latin stays in front
        {R ", " S, R ", " S},              // neutrals between right-to-left letters keep their order
        {R " a-b, c " S, R " c ,b-a " S},  // neutrals between Latin join the run
        {"ab\u200Fcd", "ba\u200Fdc"},      // the right-to-left mark splits a run
        {"ab\u200Ecd", "dc\u200Eba"},      // the left-to-right mark is one of the run
        {"ab\u061Ccd", "dc\u061Cba"},      // the Arabic letter mark is not strictly right to left
        {"\u0645\u0631\u062D\u0628\u0627 Kivo 3D!", "\u0645\u0631\u062D\u0628\u0627 D3 oviK!"},
        {"\uFEFB x \u083F y", "\uFEFB y \u083F x"},  // a presentation form counts; U+083F, outside the ranges, does not
        {R " a\U0001F600b " R, R " b\U0001F600a " R},  // the pair stays whole
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(BidirectionalSpeller::Respell(c.text), c.respelled) << c.text;
}

TEST(BidirectionalSpeller, KeepsTheTagsThatTheLabelReadsWholeAndInPlace) {
    const struct {
        const char *text, *respelled;
        bool richText;
    } cases[] = {
        {"<noparse>Fire engine</noparse>", "<noparse>enigne eriF</noparse>", true},  // a name from outside
        {R " <b>abc</b> " R, R " <b>cba</b> " R, true},
        {"abc <b>" R "</b>", "cba <b>" R "</b>", true},  // the look-ahead passes over the tag to the letter
        {"<color=#FF0000>ab</color>" R, "<color=#FF0000>ba</color>" R, true},
        {"<noparse><b>x</noparse>", "<noparse><x>b</noparse>", true},  // inside noparse a tag is text
        {"<b>ab", "<ba>b", false},                                     // without rich text there are no tags
    };
    for (const auto& c : cases) EXPECT_EQ(BidirectionalSpeller::Respell(c.text, c.richText), c.respelled) << c.text;
}

TEST(BidirectionalSpeller, ClassifiesTheRangeEdges) {
    for (const char16_t unit : {0x05D0, 0x05EA, 0x061B, 0x064A, 0x200F, 0xFB1D, 0xFEFC})
        EXPECT_TRUE(BidirectionalSpeller::IsStrictlyRtl(unit)) << int(unit);
    for (const char16_t unit : {0x05CF, 0x05EB, 0x061C, 0x083F, 0x200E, 0xFB1E, 0xFEFD, 0x0061, 0x0031})
        EXPECT_FALSE(BidirectionalSpeller::IsStrictlyRtl(unit)) << int(unit);
    for (const char16_t unit : {0x0020, 0x002F, 0x003A, 0x0060, 0x007E, 0x00B1, 0x00F7, 0x2027, 0x3020})
        EXPECT_TRUE(BidirectionalSpeller::IsNeutral(unit)) << int(unit);
    for (const char16_t unit : {0x0030, 0x0040, 0x0041, 0x001F, 0x00B2, 0x00B3, 0x2028, 0x3021})
        EXPECT_FALSE(BidirectionalSpeller::IsNeutral(unit)) << int(unit);
}

using BidirectionalText = EngineTest;

TEST_F(BidirectionalText, RespellsAndFlipsTheLabelOnlyForArabicAndHebrew) {
    const struct {
        const char *locale, *shown;
        bool rightToLeft;
    } cases[] = {
        {"he_IL", R R " cba " R R, true}, {"ar_AE", R R " cba " R R, true}, {"en_US", R R " abc " R R, false},
        {"", R R " abc " R R, false},     {"a", R R " abc " R R, false},
    };
    for (const auto& c : cases) {
        auto& label = SceneObject::Create("Label").AddComponent<UI::Label>();
        label.SetText(R R " abc " R R);
        label.options.rightToLeft = !c.rightToLeft;
        TextHelpers::BidirectionalText(c.locale, label);
        EXPECT_EQ(label.Text(), c.shown) << c.locale;
        EXPECT_EQ(label.options.rightToLeft, c.rightToLeft) << c.locale;
    }
}

TEST(TextHelpers, StripsTheTwelveDirectionControlsAndNothingElse) {
    EXPECT_EQ(TextHelpers::StripDirectionalCharacters("\u202BFire engine\u202C"), "Fire engine");
    EXPECT_EQ(TextHelpers::StripDirectionalCharacters("\u200E\u200F\u061C\u202A\u202B\u202C\u202D\u202E\u2066\u2067"
                                                      "\u2068\u2069"),
              "");
    // Combining marks, joiners, Arabic and emoji stay, also right after a control.
    const std::string kept = "Cafe\u0301 \u0645\u0631\u062D\u0628\u0627 a\u200Db \U0001F680";
    EXPECT_EQ(TextHelpers::StripDirectionalCharacters(kept), kept);
    EXPECT_EQ(TextHelpers::StripDirectionalCharacters("\u2067e\u0301\u2069"), "e\u0301");
    EXPECT_FALSE(TextHelpers::NotSpecialDirectionalCharacter("\u2066"));
    EXPECT_TRUE(TextHelpers::NotSpecialDirectionalCharacter("\u200D"));
    EXPECT_TRUE(TextHelpers::NotSpecialDirectionalCharacter("e\u0301"));
}

}  // namespace
}  // namespace KIVO::Testing
