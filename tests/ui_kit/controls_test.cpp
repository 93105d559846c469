/*
 * Checks the small controls of the kit one at a time, on a bare canvas and without the windows
 * around them: stepping between controls, tweens, the scrollbar, the toggle, safe area anchors,
 * text visibility and tabs. The fixture owns the canvas and builds plain buttons on it. Tests then
 * wire the fields by hand, call the control directly, and step frames where the result needs time.
 * Where a control reads its fields as it wakes, the wiring is done inside a BuildScope that ends
 * before the first check.
 */
#include <gtest/gtest.h>

#include "engine/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/pieces.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scrollbar.h"
#include "support/engine/engine_test.h"
#include "ui_kit/controller_navigation.h"
#include "ui_kit/controls/custom_toggle.h"
#include "ui_kit/controls/hyperlink_controller.h"
#include "ui_kit/controls/on_select_navigation.h"
#include "ui_kit/controls/tweens.h"
#include "ui_kit/safe_area.h"
#include "ui_kit/ui_tab.h"
#include "ui_kit/windows/detailed_policy_panel.h"

namespace KIVO::Testing {
namespace {

using Core::ControllerNavigation;

class Controls : public EngineTest {
protected:
    // The canvas is a reference, so it is bound here in the initialiser. By then the EngineTest
    // base is already constructed.
    Controls() : canvas(SceneObject::Create("Canvas")) { canvas.AddComponent<UI::Canvas>(); }

    UI::Button& Control(std::string name) {
        SceneObject& object = canvas.CreateChild(std::move(name));
        UI::RectOf(object);
        object.AddComponent<UI::Image>();
        return object.AddComponent<UI::Button>();
    }
    // Replaces the whole navigation of `from`, so a second call gives it a new target and drops
    // the old one. A null `to` is a dead end.
    static void Down(UI::Selectable& from, UI::Selectable* to) {
        from.navigation = {UI::Navigation::Mode::Explicit, nullptr, to};
    }

    SceneObject& canvas;
};

TEST_F(Controls, NavigationSkipsInactiveControlsAndEndsWithNoneAtTheEndOrInALoop) {
    auto& navigation = SceneObject::Create("Navigation").AddComponent<ControllerNavigation>();
    UI::Button &back = Control("Back"), &field = Control("Field"), &ok = Control("Ok");
    // The chain runs Back, Field, Ok, and Field is then switched off, so one step down from Back
    // has to pass over it and land on Ok.
    Down(back, &field);
    Down(field, &ok);
    field.Object().SetActive(false);
    std::vector<UI::Selectable*> raised;
    // Null is recorded too, since a step that finds nothing still raises the event.
    navigation.OnSelectDown.Subscribe(Owner::Forever(), [&](UI::Selectable* s) { raised.push_back(s); });

    navigation.ProcessDirection(ControllerNavigation::Direction::DOWN);
    EXPECT_EQ(raised, std::vector<UI::Selectable*>{nullptr}) << "nothing is selected yet";
    navigation.SetDefaultSelectable(&back);
    // Cleared so that the count of log lines below covers this one step only.
    log.Clear();
    navigation.ProcessDirection(ControllerNavigation::Direction::DOWN);
    EXPECT_EQ(navigation.CurrentSelectable(), &ok);
    EXPECT_EQ(UI::EventSystem::Current().Selected(), &ok.Object());
    EXPECT_EQ(log.Count("selectable = "), 2);
    navigation.ProcessDirection(ControllerNavigation::Direction::DOWN);
    EXPECT_EQ(raised.back(), nullptr);
    EXPECT_EQ(navigation.CurrentSelectable(), &ok) << "the selection stays at the end";

    // Two inactive controls that lead to each other: the step gives up.
    UI::Button &a = Control("A"), &b = Control("B");
    // Ok now leads to A, and A and B lead to each other. With both switched off, a walk that only
    // looked for the next active control would never end.
    Down(ok, &a);
    Down(a, &b);
    Down(b, &a);
    a.Object().SetActive(false);
    b.Object().SetActive(false);
    EXPECT_EQ(navigation.SelectDown(), nullptr);
    log.Clear();

    // A second navigation must not take the instance over from the first, not even after a frame
    // has run.
    auto& second = SceneObject::Create("Second").AddComponent<ControllerNavigation>();
    Step();
    EXPECT_EQ(ControllerNavigation::Instance().Get(), &navigation);
    (void)second;
}

TEST_F(Controls, ATweenMovesAfterItsDelayLandsAtOnceWithoutADurationAndRunsItsActions) {
    auto& tween = SceneObject::Create("Mover").AddComponent<Core::CurveTween>();
    using Key = Core::CurveTween::MoveKey;
    int started = 0, ended = 0;
    // The move waits 0.5 s and then takes 1 s, so it ends 1.5 s after this call. The unknown key
    // 99 is logged, and the other entries still take effect.
    tween.Move({{Key::FINAL_POS, Vec3(10, 0, 0)},
                {Key::DURATION, 1.0f},
                {Key::DELAY, 0.5f},
                {Key::START_ACTION, std::function<void()>([&] { ++started; })},
                {Key::END_ACTION, std::function<void()>([&] { ++ended; })},
                {Key(99), 1.0f}});
    EXPECT_TRUE(log.Contains("Key not implemented"));
    log.Clear();
    StepFor(0.4f);
    EXPECT_EQ(tween.GetTransform().Position().x, 0);
    EXPECT_EQ(started, 0) << "the start action waits for the delay";
    // This brings the total to 1.0 s, which is 0.5 s into the move and so half of the way to 10.
    // The tolerance leaves room for whole frames.
    StepFor(0.6f);
    EXPECT_EQ(started, 1);
    EXPECT_NEAR(tween.GetTransform().Position().x, 5, 0.5f);
    // At 1.6 s the move is over, and the position must be the exact target, not merely close to
    // it.
    StepFor(0.6f);
    EXPECT_EQ(tween.GetTransform().Position().x, 10);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(tween.Running(), 0u);

    // With a duration of zero the move ends inside the call, end action included, so `ended` goes
    // from 1 to 2 without a frame.
    tween.Move({{Key::FINAL_POS, Vec3(3, 0, 0)}, {Key::DURATION, 0.0f}, {Key::END_ACTION, std::function<void()>([&] {
                                                                             ++ended;
                                                                         })}});
    EXPECT_EQ(tween.GetTransform().Position().x, 3) << "landed before Move returned";
    EXPECT_EQ(ended, 2);

    // The two moves run together without a given duration and end in the same frame. The first
    // puts y at 4 and runs its end action, which notes the 4, and only then does the second write
    // 8.
    float yAtFirstEnd = 0;
    tween.Move({{Key::FINAL_POS, Vec3(0, 4, 0)}, {Key::END_ACTION, std::function<void()>([&] {
                                                      ++ended;
                                                      yAtFirstEnd = tween.GetTransform().Position().y;
                                                  })}});
    tween.Move({{Key::FINAL_POS, Vec3(0, 8, 0)}, {Key::END_ACTION, std::function<void()>([&] { ++ended; })}});
    StepFor(1.1f);
    EXPECT_EQ(ended, 4) << "two moves ending in one frame both end";
    EXPECT_EQ(yAtFirstEnd, 4) << "an end action runs before the next move of the list takes its step";
    EXPECT_EQ(tween.GetTransform().Position().y, 8) << "the last move of the list wins";

    // An end action that stops the others: they neither move on nor end.
    tween.Move(
        {{Key::FINAL_POS, Vec3(0, 0, 0)}, {Key::END_ACTION, std::function<void()>([&] { tween.StopAllMovement(); })}});
    // This move would end in the same frame as the one before it, whose end action stops them all
    // first. So `ended` stays at 4.
    tween.Move({{Key::FINAL_POS, Vec3(0, 0, 9)}, {Key::END_ACTION, std::function<void()>([&] { ++ended; })}});
    StepFor(1.1f);
    EXPECT_EQ(ended, 4);
    EXPECT_EQ(tween.Running(), 0u);
    tween.Move({{Key::FINAL_POS, Vec3(0, 0, 0)}, {Key::END_ACTION, std::function<void()>([&] { ++ended; })}});
    // One frame lets the move get under way. Stopping it then must not run its end action, however
    // much time passes.
    Step();
    tween.StopAllMovement();
    StepFor(1.1f);
    EXPECT_EQ(ended, 4);

    // A start action that replaces every move of the list, its own among them: the new ones take over.
    tween.Move({{Key::FINAL_POS, Vec3(1, 0, 0)}, {Key::START_ACTION, std::function<void()>([&] {
                                                      tween.StopAllMovement();
                                                      for (int k = 1; k <= 8; ++k)
                                                          tween.Move({{Key::FINAL_POS, Vec3(0, float(k), 0)}});
                                                  })}});
    StepFor(1.1f);
    EXPECT_EQ(tween.GetTransform().Position().y, 8);
    EXPECT_EQ(tween.Running(), 0u);

    SceneObject& box = canvas.CreateChild("Box");
    UI::RectOf(box).sizeDelta = {100, 100};
    auto& size = box.AddComponent<Core::SizeTween>();
    size.Move({{Core::SizeTween::MoveKey::FINAL_SIZE, Vec2(300, 100)}});
    // With no duration given, the width is half way from 100 to 300 after 0.5 s, so the default is
    // about one second.
    StepFor(0.5f);
    EXPECT_NEAR(UI::RectOf(box).Size().x, 200, 10);
    StepFor(0.6f);
    EXPECT_EQ(UI::RectOf(box).Size(), Vec2(300, 100));
}

TEST_F(Controls, TheSelectedRowMovesTheScrollbarOnATvOnly) {
    // For six rows the values fit 1 - (place - 1) / (6 - 2): place 3 gives 1 - 2/4 = 0.5, place 1
    // gives 1 and place 5 gives 0. With two rows that divisor would be 0, and the expected value
    // is 1.
    const struct {
        int place, count;
        float value;
    } cases[] = {{3, 6, 0.5f}, {1, 6, 1}, {5, 6, 0}, {1, 2, 1}};
    for (const auto& c : cases) EXPECT_EQ(Core::OnSelectNavigation::ValueFor(c.place, c.count), c.value);

    SceneObject& list = canvas.CreateChild("List");
    UI::RectOf(list);
    SceneObject& bar = canvas.CreateChild("Bar");
    UI::RectOf(bar);
    auto& scrollbar = bar.AddComponent<UI::Scrollbar>();
    std::vector<Core::OnSelectNavigation*> rows;
    for (int i = 0; i < 6; ++i) {
        SceneObject& row = list.CreateChild("Row" + std::to_string(i));
        UI::RectOf(row);
        rows.push_back(&row.AddComponent<Core::OnSelectNavigation>());
        rows.back()->_languageScrollbar = scrollbar;
    }
    // A start value unlike the 0.5 that row 3 leads to, so that an unwanted move on Android would
    // be seen.
    scrollbar.SetValue(0.9f);
    rows[3]->OnSelect();
    EXPECT_EQ(scrollbar.Value(), 0.9f) << "nothing on Android";
    // Changed after the rows exist, so the platform has to be asked at each selection and not once
    // at the start.
    host.platform = Platform::TvOS;
    rows[3]->OnSelect();
    EXPECT_EQ(scrollbar.Value(), 0.5f);
}

TEST_F(Controls, AToggleRaisesItsValueEveryTimeAndPlacesItsKnob) {
    std::optional<BuildScope> wiring(std::in_place);  // wired whole before it wakes, as a template is
    SceneObject& control = canvas.CreateChild("Toggle");
    UI::RectOf(control).sizeDelta = {200, 100};
    auto& ground = control.AddComponent<UI::Image>();
    SceneObject& knob = control.CreateChild("Knob");
    // Anchors and pivot all lie at the middle of the right edge, so an x of 0 puts the knob flush
    // with that edge, and a negative x moves it left.
    UI::RectOf(knob).anchorMin = UI::RectOf(knob).anchorMax = UI::RectOf(knob).pivot = {1, 0.5f};
    UI::RectOf(knob).sizeDelta = {80, 80};
    control.AddComponent<UI::Button>();
    auto& toggle = control.AddComponent<Core::CustomToggle>();
    toggle._bkgImage = ground;
    toggle._iconRectTransform = &UI::RectOf(knob);
    // Ending the scope lets the objects wake, so the fields above must be set by now.
    wiring.reset();
    std::vector<bool> raised;
    toggle.OnValueChanged.Subscribe(Owner::Forever(), [&](bool on) { raised.push_back(on); });

    toggle.ChangeState();  // what a tap on its button does
    EXPECT_TRUE(toggle.IsOn());
    EXPECT_EQ(UI::RectOf(knob).AnchoredPosition().x, 0);
    // The toggle is on already, and this call still raises true. That is why three values are
    // expected from only two changes.
    toggle.SetIsOn(true);
    toggle.SetIsOn(false);
    EXPECT_EQ(raised, (std::vector<bool>{true, true, false}));
    // Off puts the knob at the left edge: its width of 80 less the control's 200 gives -120.
    EXPECT_EQ(UI::RectOf(knob).AnchoredPosition().x, -120);
}

TEST_F(Controls, SafeAreaAnchorsAreSharesOfTheScreenAndAResizeOffMobileOnlyTurnsTheFlag) {
    host.SetScreen(1080, 2340, 420);
    host.screen.safeArea = {0, 80, 1080, 2200};
    SceneObject& helperObject = canvas.CreateChild("Helper");
    auto& helper = helperObject.AddComponent<Core::CanvasSafeAreaHelper>();
    SceneObject& panel = canvas.CreateChild("Panel");
    auto& element = panel.AddComponent<Core::SafeAreaElement>();
    element.Init(helper);
    helper.AddSafeAreaElement(element);
    // Adding the same element twice must keep one entry.
    helper.AddSafeAreaElement(element);
    EXPECT_EQ(helper.Elements().size(), 1u);
    // The lower anchor is 80 / 2340 = 0.0342, and the upper one is (80 + 2200) / 2340 = 0.9744.
    // The safe area is as wide as the screen, so the right anchor is 1.
    EXPECT_NEAR(UI::RectOf(panel).anchorMin.y, 0.0342f, 1e-4);
    EXPECT_NEAR(UI::RectOf(panel).anchorMax.y, 0.9744f, 1e-4);
    EXPECT_EQ(UI::RectOf(panel).anchorMax.x, 1);

    // The platform changes before the new size is seen in Step. Re-anchoring would give a lower
    // anchor of 0 / 1080 = 0, so the old 0.0342 shows that none took place.
    host.platform = Platform::WindowsEditor;
    host.SetScreen(2340, 1080, 420);
    host.screen.safeArea = {80, 0, 2200, 1080};
    Step();
    EXPECT_TRUE(Core::CanvasSafeAreaHelper::isLandscape());
    EXPECT_NEAR(UI::RectOf(panel).anchorMin.y, 0.0342f, 1e-4) << "a resize off a mobile does not re-anchor";
}

TEST_F(Controls, ABlockIsVisibleWhenItCrossesOrFillsTheView) {
    // A column hung from its top, as the policy text's is: a block's local y is its top's height in it.
    SceneObject& column = canvas.CreateChild("Column");
    ui::Place(column, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 3000});
    SceneObject& block = column.CreateChild("Block");
    UI::RectTransform& rect = UI::RectOf(block);
    rect.anchorMin = rect.anchorMax = {0.5f, 1};
    rect.pivot = {0.5f, 1};
    const Rect view{0, -100, 500, 400};  // top at -100, bottom at -500
    // A block reaches down from its top. A top of -450 with a height of 100 ends at -550 and so
    // crosses the lower edge. A top of 0 with a height of 2000 ends at -2000, so neither of its
    // edges lies inside the view, and it still counts as visible.
    const struct {
        float top, height;
        bool visible;
    } cases[] = {{-50, 100, true},   {-450, 100, true}, {-200, 100, true}, {0, 2000, true},
                 {-600, 100, false}, {0, 50, false},    {-100, 50, false}};
    for (const auto& c : cases) {
        rect.sizeDelta = {500, c.height};
        rect.SetAnchoredPosition({0, c.top});
        EngineTest::Step();
        EXPECT_EQ(Core::DetailedPolicyPanel::IsTextVisible(view, rect), c.visible) << c.top << " " << c.height;
    }
}

/// A tab whose tap is counted, as the login window's tabs do their own thing.
class CountingTab final : public Core::UiTab {
public:
    int taps = 0;
    void OnButtonClicked() override { ++taps; }
};

TEST_F(Controls, ATabShowsWhetherItIsChosenAndItsTapReachesTheDerivedTab) {
    // The image and the two colours are set while the tab is still asleep, as with the toggle
    // above.
    std::optional<BuildScope> wiring(std::in_place);
    UI::Button& button = Control("Tab");
    auto& tab = button.Object().AddComponent<CountingTab>();
    tab._bkgImage = button.Object().GetComponent<UI::Image>();
    tab._bkgSelectedColor = Color{1, 0, 0, 1};
    tab._bkgNotSelectedColor = Color{0, 0, 1, 1};
    wiring.reset();
    tab.SetSelected(true);
    EXPECT_EQ(tab._bkgImage->color, (Color{1, 0, 0, 1}));
    tab.SetSelected(false);
    EXPECT_EQ(tab._bkgImage->color, (Color{0, 0, 1, 1}));
    // The click is raised on the button and not called on the tab, so it passes only if UiTab
    // listens to its button and calls the overridden method.
    button.onClick.Raise();
    EXPECT_EQ(tab.taps, 1);
}

}  // namespace
}  // namespace KIVO::Testing
