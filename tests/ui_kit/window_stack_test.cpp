/*
 * Drives the windows through the service, the manager and the Escape key, and watches the stack
 * size, the events and the result callbacks. The fixture writes events and gate results into one
 * list, so a test can check their order against each other as well as their number. Gate tests
 * replace the question with a known one, put text into the field and step past the delay before
 * the verdict. The remaining tests look at the start button, template loading, the policy texts
 * and the shared loaders.
 */
#include "core/sound/sound_service.h"
#include "core/utilities/component_exceptions.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "ui_kit/controls/brickloader.h"
#include "ui_kit/start_button.h"
#include "ui_kit/windows/detailed_policy_panel.h"
#include "ui_kit/windows/policy_panel.h"
#include "ui_kit/windows/settings_window.h"
#include "windows_test.h"

namespace KIVO::Testing {
namespace {

using Core::Result;

/// The service and its manager, driven through their calls; events and results are written down in order.
class WindowStack : public WindowsTest {
protected:
    // The scene is built before subscribing, since Service() goes through the root instance.
    // Events raised while the scene starts are therefore not in the list.
    void SetUp() override {
        StartWindows();
        Service().WindowOpen.Subscribe(Owner::Forever(), [this] { events.push_back("open"); });
        Service().WindowClosed.Subscribe(Owner::Forever(), [this] { events.push_back("closed"); });
    }
    // The result is written as its number, so the expected strings depend on the order of the
    // enum: "result 0" is IsParent, and "result 2" is what closing the gate with Back reports.
    std::function<void(Result)> Note() {
        return [this](Result result) { events.push_back("result " + std::to_string(int(result))); };
    }
    // The pointer is dereferenced as it comes, so each test here shows a gate before calling this.
    Core::ParentalGateWindow& Gate() { return *Manager().GetParentalGateWindow(); }
    /// Types into the gate's field as the keyboard would, without the tap.
    void Enter(const std::string& text) { Gate()._inputField->SetText(text); }

    std::vector<std::string> events;
};

TEST_F(WindowStack, ClosingTheLastElementRaisesWindowClosedOnceAndOneBelowIsRefocusedInstead) {
    Service().ShowWindow();
    Service().ShowWindow();  // the settings panel twice: two closes empty the stack
    EXPECT_EQ(StackSize(), 2u);
    Press(Key::Escape);
    EXPECT_EQ(StackSize(), 1u);
    // Both calls to ShowWindow raise "open", although the second finds a panel already on the
    // stack. The first Escape adds nothing, because one element is left.
    EXPECT_EQ(events, (std::vector<std::string>{"open", "open"}));
    Press(Key::Escape);
    EXPECT_EQ(events, (std::vector<std::string>{"open", "open", "closed"}));
    EXPECT_FALSE(Manager().Object().ActiveSelf());
    Press(Key::Escape);  // the back key with an empty stack and the manager inactive
    EXPECT_EQ(events.size(), 3u);

    // Called directly, since with the stack empty the Escape key no longer gets this far. The
    // manager logs the empty stack and raises no event.
    Manager().RemoveStackableElement();
    EXPECT_TRUE(log.Contains("window stack was empty"));
    EXPECT_EQ(events.size(), 3u) << "an empty stack closes nothing a second time";
    log.Clear();
}

// The same gate is closed under two histories. With nothing opened before it, closing gives only
// the callback's result. After OpenPolicyPanel has run once, closing the gate raises WindowClosed
// as well, ahead of the result.
TEST_F(WindowStack, AGateReportsOnlyThroughItsCallbackUntilTheServiceHasStoredItsCloseCallback) {
    Service().ShowParentalGate(Note());
    Step();
    Gate().Back();
    EXPECT_EQ(events, (std::vector<std::string>{"result 2"}));

    Service().OpenPolicyPanel();
    Press(Key::Escape);
    // Drops the events of the policy panel, so that the list holds only what the second gate
    // causes.
    events.clear();
    Service().ShowParentalGate(Note());
    Gate().SetModel(Core::ParentalGateModel(6, 7, Core::QuestionType::Multiplication));
    Enter("42");
    StepFor(1.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"closed", "result 0"})) << "the manager's callback runs first";
}

// The right length is that of the correct answer: for 6 x 7 = 42 a lone "4" is left waiting, while
// for 2 x 3 = 6 the single digit "1" is already judged wrong. A leading zero does not count
// against the length, so "056" passes as 56, but "5612" is not judged. In a division the first
// number is the answer: 7 and 9 pose 63 / 9.
TEST_F(WindowStack, TheGateJudgesOnlyAnswersOfTheRightLengthAndOnlyOnce) {
    const struct {
        int left, right;
        Core::QuestionType type;
        const char* typed;
        // Empty means that the callback has not run by the time the steps are over.
        std::optional<Result> result;
    } cases[] = {
        {6, 7, Core::QuestionType::Multiplication, "4", std::nullopt},
        {6, 7, Core::QuestionType::Multiplication, "42", Result::IsParent},
        {6, 7, Core::QuestionType::Multiplication, "43", Result::IsChild},
        {2, 3, Core::QuestionType::Multiplication, "1", Result::IsChild},
        {8, 7, Core::QuestionType::Multiplication, "056", Result::IsParent},
        {8, 7, Core::QuestionType::Multiplication, "5612", std::nullopt},
        {7, 9, Core::QuestionType::Division, "7", Result::IsParent},
    };
    for (const auto& c : cases) {
        std::optional<Result> got;
        Service().ShowParentalGate([&](Result result) { got = result; });
        Gate().SetModel(Core::ParentalGateModel(c.left, c.right, c.type));
        Enter(c.typed);
        StepFor(1.1f);
        EXPECT_EQ(got, c.result) << c.typed;
        // Back reports a result too, so it must come after the comparison. The gate has to be
        // closed within this round because its callback writes to a local of the loop body.
        if (!got) Gate().Back();
    }

    Service().ShowParentalGate(Note());
    // A lone minus sign cannot be read as a number, so the gate logs it and empties the field.
    Enter("-");
    EXPECT_TRUE(log.Contains("could not read"));
    log.Clear();
    EXPECT_EQ(Gate()._inputField->Text(), "");
    EXPECT_EQ(StackSize(), 1u) << "the gate stays open";
    Gate().Back();
}

TEST_F(WindowStack, TheBackKeyDuringTheJudgementCancelsAndTheJudgementIsNotReported) {
    events.clear();
    Service().ShowParentalGate(Note());
    Gate().SetModel(Core::ParentalGateModel(6, 7, Core::QuestionType::Multiplication));
    Enter("42");
    // The button on screen is locked while the verdict is pending, yet the Escape key still closes
    // the gate.
    EXPECT_FALSE(Gate()._backButton->Interactable());
    Press(Key::Escape);
    // Steps past the moment when the right answer would have been reported: a late "result 0"
    // would show up in the list.
    StepFor(1.1f);
    EXPECT_EQ(events, (std::vector<std::string>{"result 2"}));
}

TEST_F(WindowStack, ADivisionShowsAProductOnTheLeftAndAOneDigitAnswer) {
    // A model made without arguments picks its own question, so many are drawn to check the rules
    // for both types. A division is built backwards from its answer, which leaves no remainder.
    for (int i = 0; i < 50; ++i) {
        const Core::ParentalGateModel model;
        EXPECT_GE(model.RightHandSide(), 1);
        EXPECT_LE(model.RightHandSide(), 9);
        EXPECT_EQ(model.MaximumValue(), 100);
        if (model.GetQuestionType() == Core::QuestionType::Division) {
            EXPECT_EQ(model.LeftHandSide(), model.Answer() * model.RightHandSide());
            EXPECT_EQ(model.Sign(), "/");
            EXPECT_LT(model.Answer(), 10);
        } else {
            EXPECT_EQ(model.Answer(), model.LeftHandSide() * model.RightHandSide());
            EXPECT_EQ(model.Sign(), "x");
        }
    }
}

TEST_F(WindowStack, TheStartButtonSitsInItsCornerAndIsMadeAgainAfterItIsDestroyed) {
    const struct {
        Core::CornerLocation corner;
        Vec2 anchor, position;
    } cases[] = {{Core::CornerLocation::UpperRight, {1, 1}, {-50, -50}},
                 {Core::CornerLocation::LowerLeft, {0, 0}, {50, 50}},
                 {Core::CornerLocation::LowerRight, {1, 0}, {-50, 50}}};
    for (const auto& c : cases) {
        // Each round starts without a button, so ShowButton has to make a new one.
        Service().DestroyButton();
        EXPECT_EQ(Service().GetStartButton(), nullptr);
        Service().ShowButton();
        auto& start = Service().GetStartButton()->Object().GetComponentInParent<Core::StartButton>()->Object();
        auto& button = *start.GetComponent<Core::StartButton>();
        // Init gets a configuration made for this round, so the corner comes from the table. The
        // offsets point from the anchor into the screen: negative x at the right edge, negative y
        // at the top.
        Core::CoreConfiguration configuration;
        configuration._startButtonSpawnLocation = c.corner;
        button._rectTransform->sizeDelta = {80, 80};
        button.Init(configuration);
        button.Show();
        EXPECT_EQ(button._rectTransform->anchorMin, c.anchor);
        EXPECT_EQ(button._rectTransform->AnchoredPosition(), c.position);
    }
    Service().SetButtonIdle(true);
    EXPECT_EQ(Service().GetStartButton()->Object().GetComponent<UI::Image>()->color, (Color{0.5f, 0.5f, 0.5f, 1}));
}

TEST_F(WindowStack, AWindowTemplateThatDoesNotLoadIsAnErrorNamingItsPath) {
    Service().DestroyWindow();
    adjustSettings = nullptr;
    Core::UiPrefabs prefabs;
    prefabs.uiManager = "core/ui/UIManager";
    prefabs.parentalGateWindow = "nowhere/Gate";
    Core::UiConfiguration configuration;
    configuration.useLoginElement = configuration.useSettingsElement = false;
    Core::VeltrixUIService service(configuration, prefabs, {});
    // The service is constructed with the bad path without complaint; the error comes only when
    // the gate is asked for.
    try {
        service.ShowParentalGate({});
        FAIL() << "no error";
    } catch (const Core::PrefabNotFoundException& error) {
        EXPECT_NE(std::string(error.what()).find("nowhere/Gate"), std::string::npos);
    }

    // Both windows off: opening raises both events at once and leaves the manager hidden.
    std::vector<std::string> seen;
    service.WindowOpen.Subscribe(Owner::Forever(), [&] { seen.push_back("open"); });
    service.WindowClosed.Subscribe(Owner::Forever(), [&] { seen.push_back("closed"); });
    service.ShowWindow();
    EXPECT_EQ(seen, (std::vector<std::string>{"open", "closed"}));
    EXPECT_FALSE(service.Manager().Object().ActiveSelf());
    service.DestroyWindow();
    EXPECT_EQ(service.ExistingManager(), nullptr);
}

TEST_F(WindowStack, OpeningTheListTwiceShowsFiveRowsAndOpeningThePanelKeepsTheSoundSwitches) {
    Service().OpenPolicyPanel();
    Press(Key::Escape);
    Service().OpenPolicyPanel();
    Step();
    Core::PolicyPanel& list = Manager().GetSettingsWindow()->GetPolicyPanel();
    // Five rows and not ten: the second opening does not add the rows again.
    ASSERT_EQ(list.Elements().size(), 5u);
    EXPECT_EQ(list.Elements()[3]->Type(), Core::PolicyType::NotoFont);
    Press(Key::Escape);
    EXPECT_FALSE(Manager().GetSettingsWindow()->GetSettingsPanel().Object().ActiveSelf())
        << "the policy list alone leaves the settings panel closed";

    Core::Sound::ISoundService& sound = *Core::KivoRoot::Instance()->soundService;
    // Only music is switched on. With the two settings different, a panel that wrote one value to
    // both switches on opening would be noticed.
    sound.SetMusicEnabled(true);
    Service().ShowWindow();
    EXPECT_TRUE(sound.MusicEnabled());
    EXPECT_FALSE(sound.SfxEnabled());
}

TEST_F(WindowStack, TwoLoadersAtOnceAreTwoCopiesAndEachShowingTakesTheDefaultColour) {
    auto& pool = Core::KivoRoot::Instance()->brickloaderManager->BrickLoaderPool();
    SceneObject& window = SceneObject::Create("Window");
    UI::RectOf(window);
    Core::Brickloader* first = pool.GetFirstAvailable();
    first->Show(window.GetTransform(), Color{1, 0, 0, 1});
    EXPECT_EQ(first->_image->color, (Color{1, 0, 0, 1}));
    Core::Brickloader* second = pool.GetFirstAvailable();
    EXPECT_NE(first, second);
    second->Show(window.GetTransform());
    EXPECT_EQ(window.GetTransform().Children().back(), &second->GetTransform()) << "drawn over the window";
    // The first loader was last shown in red. Showing it again without a colour must bring back
    // its default, not the red of its earlier use.
    first->Hide();
    EXPECT_EQ(pool.GetFirstAvailable(), first) << "hiding gives it back";
    first->Show(window.GetTransform());
    EXPECT_EQ(first->_image->color, first->_defaultColor);
}

// Blocks are kept between policies and only switched on or off. If the long text had 12 sections
// and the short one 5, there would still be 12 blocks with 5 of them active.
TEST_F(WindowStack, AShorterPolicyAfterALongOneHidesTheBlocksItDoesNotNeed) {
    Service().OpenPolicyPanel();
    Core::PolicyPanel& list = Manager().GetSettingsWindow()->GetPolicyPanel();
    Core::DetailedPolicyPanel& text = *list._detailedPolicyPanel;
    list.OpenDetailedPolicy(Core::PolicyType::NotoFont, true);
    // The blocks are measured over several frames, so the counts are read only after that has had
    // time to end.
    StepFor(0.5f);
    const size_t blocks = text.Blocks().size();
    EXPECT_EQ(blocks, text.Texts().size()) << "blocks are cloned for every section";
    Press(Key::Escape);
    list.OpenDetailedPolicy(Core::PolicyType::TermsOfUse, true);
    StepFor(0.5f);
    EXPECT_EQ(text.Blocks().size(), blocks) << "the blocks are kept";
    size_t shown = 0;
    for (const auto& block : text.Blocks()) shown += block->Object().ActiveSelf();
    EXPECT_EQ(shown, text.Texts().size());

    host.SetScreen(1170, 540, 210);  // a turn measures the blocks again, in the new width
    Step(2);
    EXPECT_TRUE(text.Measuring());
    StepFor(0.5f);
    EXPECT_FALSE(text.Measuring());
}

}  // namespace
}  // namespace KIVO::Testing
