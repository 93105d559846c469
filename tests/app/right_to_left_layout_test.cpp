#include <gtest/gtest.h>

#include "app/localization/text_helpers.h"
#include "app_support/extensions.h"
#include "engine/scene/scene_object.h"
#include "engine/text/rich_text.h"
#include "engine/ui/label.h"
#include "engine/ui/pieces.h"
#include "engine/ui/theme.h"
#include "support/render/render_test.h"

namespace KIVO::Testing {
namespace {

using App::TextHelpers;

/// The characters as they stand on the screen, from left to right, without spaces.
std::u32string SeenFromTheLeft(const UI::Label& label) {
    std::u32string seen;
    for (const auto& line : label.Layout().Lines()) {
        for (const auto& glyph : line.glyphs) {
            size_t offset = glyph.textOffset;
            const char32_t code = DecodeUtf8(label.Text(), offset);
            if (code != U' ') seen.push_back(code);
        }
    }
    return seen;
}

using RightToLeftLayout = RenderTest;

TEST_F(RightToLeftLayout, ARespelledLabelShowsItsLatinRunsInReadingOrderWithinRightToLeftText) {
    SceneObject& screen = ui::Screen("Screen");
    const struct {
        const char *locale, *text;
        std::u32string seen;
    } cases[] = {
        // "Find Fire Engine 3000 in the catalogue!": the Hebrew from the right, the name and number as they read.
        {"he_IL", "\u05DE\u05E6\u05D0 \u05D0\u05EA Fire Engine 3000 \u05D1\u05E7\u05D8\u05DC\u05D5\u05D2!",
         U"!\u05D2\u05D5\u05DC\u05D8\u05E7\u05D1FireEngine3000\u05EA\u05D0\u05D0\u05E6\u05DE"},
        // "Kivo catalogue": Arabic from the right, joined; the Latin name reads left to right.
        {"ar_AE", "\u0643\u062A\u0627\u0644\u0648\u062C Kivo", U"Kivo\u062C\u0648\u0644\u0627\u062A\u0643"},
        {"en_US", "Fire Engine 3000", U"FireEngine3000"},
    };
    std::vector<UI::Label*> labels;
    float top = -200;
    for (const auto& c : cases) {
        UI::Label& label = ui::Text(screen, c.locale, c.text, "H3");
        ui::Place(label.Object(), {0, 1}, {1, 1}, {0.5f, 1}, {0, top}, {-2 * UI::Theme::PADDING, 160});
        TextHelpers::BidirectionalText(c.locale, label);
        App::Extensions::SetTextWithStyle(label, label.Text(), App::Extensions::TextStyle::H3);
        labels.push_back(&label);
        top -= 200;
    }
    Screenshot("right-to-left-labels");
    for (size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(SeenFromTheLeft(*labels[i]), cases[i].seen) << cases[i].locale;
    }
    // Laid out from the right: the first letter of the Hebrew line is its rightmost glyph, at the right edge.
    const auto& hebrew = labels[0]->Layout().Lines().at(0).glyphs;
    EXPECT_GT(hebrew.back().x, hebrew.front().x);
    EXPECT_GT(hebrew.front().x, 0) << "right aligned, not from the left edge";
}

}  // namespace
}  // namespace KIVO::Testing
