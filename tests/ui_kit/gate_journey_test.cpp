/*
 * Walks through the parental gate and the policy windows without the app's screens behind them. A
 * witness component stands in for those screens and counts the back keys that the windows leave
 * over, and a subscription counts how often the service reports a closed window. The first test
 * tries the ways out of the gate one after another in the same session, so a leftover from one
 * visit would disturb the next. The second scrolls a long policy to its end and compares the text
 * blocks with the view after each drag.
 */
#include "engine/input/input.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "ui_kit/windows/detailed_policy_panel.h"
#include "ui_kit/windows/policy_panel.h"
#include "ui_kit/windows/settings_window.h"
#include "windows_test.h"

namespace KIVO::Testing {
namespace {

/// Runs after the windows and notes each back key that is still there for the screens.
class BackKeyWitness final : public Component {
public:
    int seen = 0;

private:
    // Only looks at the key and does not use it up. A key that a window has already consumed in
    // this frame is not counted.
    void Update() override {
        if (Input().KeyDown(Key::Escape)) ++seen;
    }
};

class GateJourney : public WindowsTest {
protected:
    void SetUp() override {
        StartWindows();
        // Created after the windows, because the count is right only if the witness runs after
        // them.
        witness = &SceneObject::Create("Witness").AddComponent<BackKeyWitness>();
        Service().WindowClosed.Subscribe(Owner::Forever(), [this] { ++windowsClosed; });
    }

    // False both for an object that does not exist and for one that is hidden, itself or through a
    // parent.
    bool Shown(std::string_view name) {
        SceneObject* found = FindObject(name);
        return found && found->ActiveInHierarchy();
    }

    Core::DetailedPolicyPanel& PolicyText() {
        return *Manager().GetSettingsWindow()->GetPolicyPanel()._detailedPolicyPanel;
    }

    Ref<BackKeyWitness> witness;
    int windowsClosed = 0;
};

TEST_F(GateJourney, AWrongAnswerAndACancelEachGoBackOnceAndASecondVisitWorksAsTheFirst) {
    Screenshot("windows-scene");
    Tap("OpenGateButton");
    ASSERT_TRUE(Shown("GateCard"));
    // The answer is 42, so two digits are expected. The 4 alone leaves the gate waiting, and the 3
    // completes 43, which is wrong.
    PoseQuestion(6, 7);
    Answer("4");
    EXPECT_TRUE(Shown("GateCard")) << "one digit of two is not judged";
    Screenshot("parental-gate");
    Type("3");
    EXPECT_TRUE(Shown("ResultMark"));
    Screenshot("parental-gate-wrong");
    StepFor(1.1f);
    EXPECT_FALSE(Shown("GateCard"));
    EXPECT_FALSE(Shown("PolicyPanel")) << "a child does not get the policies";
    EXPECT_EQ(StackSize(), 0u);

    Tap("OpenGateButton");
    Tap("GateBackButton");
    EXPECT_FALSE(Shown("GateCard"));
    EXPECT_FALSE(Shown("PolicyPanel"));

    Tap("OpenGateButton");
    Press(Key::Escape);
    EXPECT_FALSE(Shown("GateCard"));
    EXPECT_EQ(witness->seen, 0) << "the back key that closed the gate reached the screens too";
    // With the gate gone, the same key must now get through. Without this, a witness that never
    // sees any key would pass the check above.
    Press(Key::Escape);
    EXPECT_EQ(witness->seen, 1) << "with no window open the back key is the screens'";
    EXPECT_EQ(windowsClosed, 0) << "the gate alone reports only through its callback";

    Tap("OpenGateButton");
    PoseQuestion(6, 7);
    Answer("42");
    Screenshot("parental-gate-right");
    StepFor(1.1f);
    ASSERT_TRUE(Shown("PolicyPanel"));
    EXPECT_EQ(StackSize(), 1u);
    Screenshot("policy-list");
}

TEST_F(GateJourney, ALongPolicyScrollsToItsEndWithNoGapInTheText) {
    Service().OpenPolicyPanel();
    Step();
    Tap("PolicyRow4");
    Core::DetailedPolicyPanel& text = PolicyText();
    // The blocks have their final heights and places only when the measuring is over.
    ASSERT_TRUE(StepUntilFrames([&] { return !text.Measuring(); }));
    Step();
    Screenshot("policy-text");
    const auto& blocks = text.Blocks();
    ASSERT_GT(text.Texts().size(), 10u) << "the Lato licence is long";

    UI::ScrollRect& scroll = *text._scrollRect;
    // The normalised position falls from 1 at the top to 0 at the end. The limit of 60 drags ends
    // the loop if the text stops moving before it gets there.
    for (int drag = 0; drag < 60 && scroll.NormalizedPosition().y > 0.001f; ++drag) {
        Drag("PolicyScroll", {0, 400}, 6);
        // Lets the scrolling come to rest before the rectangles are read.
        StepFor(0.5f);

        // Every block that crosses the view holds its text, and the blocks follow each other without a hole.
        const Rect view = UI::RectOf(scroll.Object()).ScreenRect();
        for (size_t i = 0; i < text.Texts().size(); ++i) {
            const Rect block = UI::RectOf(blocks[i]->Object()).ScreenRect();
            // A block outside the view may be empty, so only those that overlap it are compared
            // with their text.
            if (block.Overlaps(view)) EXPECT_EQ(blocks[i]->Text(), text.Texts()[i]) << "block " << i << " is empty";
            if (i > 0) {
                const Rect above = UI::RectOf(blocks[i - 1]->Object()).ScreenRect();
                // The y of a screen rectangle is its lower edge, so this is the distance from the
                // bottom of the upper block to the top of the next. The 40 pixels hold in both
                // directions, so an overlap fails as well as a gap.
                EXPECT_NEAR(above.y - (block.y + block.height), 0, 40) << "a gap above block " << i;
            }
        }
    }
    EXPECT_LT(scroll.NormalizedPosition().y, 0.01f);
    const Rect view = UI::RectOf(scroll.Object()).ScreenRect();
    const Rect last = UI::RectOf(blocks[text.Texts().size() - 1]->Object()).ScreenRect();
    // The lower edge of the last block must not lie under that of the view, give or take a pixel
    // of rounding.
    EXPECT_GE(last.y, view.y - 1) << "the end of the text lies below the end of the column";
    EXPECT_FALSE(blocks[text.Texts().size() - 1]->Text().empty());
    Screenshot("policy-text-end");

    // The first back key leaves the text for the list of policies. The second closes the window,
    // and only that one is reported.
    Press(Key::Escape);
    EXPECT_TRUE(Shown("PolicyPanel"));
    Press(Key::Escape);
    EXPECT_EQ(StackSize(), 0u);
    EXPECT_EQ(windowsClosed, 1);
}

}  // namespace
}  // namespace KIVO::Testing
