#include "engine/engine_local.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/templates.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/pieces.h"
#include "engine/ui/scrollbar.h"
#include "support/journey/journey_test.h"

namespace KIVO::UI {
namespace {

/// A bare canvas on the journey's half-size phone: a canvas unit is half a pixel.
class ControlsTest : public Testing::JourneyTest {
protected:
    ControlsTest() : canvas(ui::Screen("Screen", Color::Clear())) {}

    Button& PlainButton(std::string name, Vec2 centre, int& clicks, SceneObject* parent = nullptr) {
        SceneObject& object = (parent ? *parent : canvas).CreateChild(std::move(name));
        ui::Place(object, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), centre, {300, 200});
        object.AddComponent<Image>();
        auto& button = object.AddComponent<Button>();
        button.onClick.Subscribe(Owner::Forever(), [&clicks] { ++clicks; });
        return button;
    }

    SceneObject& canvas;
};

TEST_F(ControlsTest, ACoveredOrDisabledButtonGetsNoClick) {
    int under = 0, over = 0;
    Button& button = PlainButton("Under", {0, 0}, under);
    Step();
    TapAt(PointOf("Under"));
    EXPECT_EQ(under, 1);

    // A later sibling draws over it and takes the tap, even where it is see-through.
    SceneObject& cover = canvas.CreateChild("Cover");
    ui::Place(cover, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 0}, {100, 100});
    cover.AddComponent<Image>().color = Color::Clear();
    Step();
    EXPECT_EQ(WhyNotTappable("Under"), "\"Under\" is covered by \"Cover\"");
    TapAt(PointOf("Under"));
    EXPECT_EQ(under, 1);
    // ... unless the pointer goes through it.
    cover.AddComponent<CanvasGroup>().blocksRaycasts = false;
    TapAt(PointOf("Under"));
    EXPECT_EQ(under, 2);
    Destroy(cover);

    // Disabled, itself or by a canvas group above: it takes the tap and does nothing.
    button.SetInteractable(false);
    Step();
    EXPECT_EQ(WhyNotTappable("Under"), "\"Under\" is disabled");
    TapAt(PointOf("Under"));
    button.SetInteractable(true);
    canvas.AddComponent<CanvasGroup>().interactable = false;
    TapAt(PointOf("Under"));
    EXPECT_EQ(under, 2);
    canvas.GetComponent<CanvasGroup>()->interactable = true;

    // A canvas of a higher order covers one of a lower order, wherever they stand in the tree.
    SceneObject& top = ui::Screen("Top", Color::Clear(), 5);
    PlainButton("Over", {0, 0}, over, &top);
    Step();
    TapAt(PointOf("Under"));
    EXPECT_EQ(under, 2);
    EXPECT_EQ(over, 1);

    // Outside the mask that holds it, a button is not there for the finger.
    SceneObject& view = canvas.CreateChild("View");
    ui::Place(view, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, -700}, {400, 300}).Object().AddComponent<Mask>();
    int hidden = 0;
    PlainButton("Hidden", {0, 400}, hidden, &view);
    Step();
    EXPECT_THAT(WhyNotTappable("Hidden"), testing::HasSubstr("covered by"));
    TapAt(PointOf("Hidden"));
    EXPECT_EQ(hidden, 0);

    // A tap that moves off the button before it ends is no click.
    Destroy(top);
    Step();
    DragAt(PointOf("Under"), {0, 200}, 3);
    EXPECT_EQ(under, 2);
}

/// Writes down the pointer events that reach it.
class Recorder final : public Component,
                       public PointerDownHandler,
                       public PointerUpHandler,
                       public PointerClickHandler,
                       public BeginDragHandler,
                       public DragHandler,
                       public EndDragHandler,
                       public DropHandler {
public:
    void OnPointerDown(PointerEventData&) override { events.push_back("down"); }
    void OnPointerUp(PointerEventData&) override { events.push_back("up"); }
    void OnPointerClick(PointerEventData&) override { events.push_back("click"); }
    void OnBeginDrag(PointerEventData&) override { events.push_back("begin"); }
    void OnDrag(PointerEventData&) override {
        if (events.back() != "drag") events.push_back("drag");
    }
    void OnEndDrag(PointerEventData&) override { events.push_back("end"); }
    void OnDrop(PointerEventData& data) override { events.push_back("drop " + data.pointerDrag->Name()); }

    std::vector<std::string> events;
};

TEST_F(ControlsTest, PointerEventsComeInOrderAndADropReachesWhatLiesUnderTheFinger) {
    SceneObject& source = canvas.CreateChild("Source");
    ui::Place(source, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 300}, {200, 200}).Object().AddComponent<Image>();
    SceneObject& target = canvas.CreateChild("Target");
    ui::Place(target, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, -300}, {200, 200}).Object().AddComponent<Image>();
    auto& dragged = source.AddComponent<Recorder>();
    auto& dropped = target.AddComponent<Recorder>();
    ui::Text(source, "Label", "Drag me").raycastTarget = true;  // a child without handlers: events go up to Source
    Step();

    TapAt(PointOf("Label"));
    EXPECT_THAT(dragged.events, testing::ElementsAre("down", "up", "click"));
    dragged.events.clear();

    DragAt(PointOf("Source"), PointOf("Target") - PointOf("Source"));
    EXPECT_THAT(dragged.events, testing::ElementsAre("down", "begin", "drag", "up", "end"));
    EXPECT_THAT(dropped.events, testing::ElementsAre("drop Source"));
}

TEST_F(ControlsTest, ArrowKeysFollowExplicitNavigationAndReturnPresses) {
    int a = 0, b = 0, c = 0;
    Button& left = PlainButton("A", {-300, 0}, a);
    Button& middle = PlainButton("B", {0, 0}, b);
    Button& right = PlainButton("C", {300, 0}, c);
    Step();
    left.Select();
    Press(Key::Right);  // automatic: the nearest that way
    EXPECT_EQ(EventSystem::Current().Selected(), &middle.Object());
    middle.navigation.mode = Navigation::Mode::Explicit;
    middle.navigation.right = left;  // explicit: wherever it says, even the wrong way
    Press(Key::Right);
    EXPECT_EQ(EventSystem::Current().Selected(), &left.Object());
    Press(Key::Return);
    EXPECT_EQ(a, 1);
    right.SetInteractable(false);  // a disabled control is skipped
    left.navigation.mode = Navigation::Mode::Automatic;
    middle.Select();
    middle.navigation.mode = Navigation::Mode::Automatic;
    Press(Key::Right);
    EXPECT_EQ(EventSystem::Current().Selected(), &middle.Object());
    EXPECT_EQ(b + c, 0);
}

TEST_F(ControlsTest, InputFieldTakesWholeCharactersWithinItsTypeAndLimit) {
    InputField& field = ui::TextField(canvas, "Field", "Name");
    ui::Place(field.Object(), Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 0}, {800, 136});
    std::vector<std::string> ended;
    field.onEndEdit.Subscribe(Owner::Forever(), [&](const std::string& text) { ended.push_back(text); });
    Step();
    Tap("Field");
    ASSERT_TRUE(field.IsFocused());
    Type("Zoë");
    Press(Key::Backspace);  // the two bytes of ë
    EXPECT_EQ(field.Text(), "Zo");
    Press(Key::Home);
    Type("\xC3\xA9");
    EXPECT_EQ(field.Text(), "\xC3\xA9Zo");
    TapAt({5, 5});  // a tap elsewhere ends the edit
    EXPECT_FALSE(field.IsFocused());
    EXPECT_THAT(ended, testing::ElementsAre("\xC3\xA9Zo"));
    EXPECT_EQ(host.keyboard, OnScreenKeyboard::Hidden);

    field.contentType = InputField::ContentType::IntegerNumber;
    field.characterLimit = 4;
    field.SetText("");
    Tap("Field");
    EXPECT_EQ(host.keyboard, OnScreenKeyboard::NumberPad);
    Type("-1a2.345");
    EXPECT_EQ(field.Text(), "-123");
    Press(Key::Return);
    EXPECT_THAT(ended, testing::ElementsAre("\xC3\xA9Zo", "-123"));
}

TEST_F(ControlsTest, ScrollViewFollowsTheFingerGlidesOnAndSpringsBack) {
    // A 500 by 400 view on content 1000 high: 600 units, or 300 pixels, to scroll.
    SceneObject& view = canvas.CreateChild("View");
    ui::Place(view, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 0}, {500, 400});
    view.AddComponent<Image>();
    view.AddComponent<Mask>();
    SceneObject& content = view.CreateChild("Content");
    ui::Place(content, {0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 1000});
    SceneObject& bar = view.CreateChild("Bar");
    ui::Place(bar, {1, 0}, {1, 1}, {1, 0.5f}, {0, 0}, {20, 0});
    auto& scrollbar = bar.AddComponent<Scrollbar>();
    scrollbar.handleRect = RectOf(bar.CreateChild("Handle"));
    auto& scroll = view.AddComponent<ScrollRect>();
    scroll.content = RectOf(content);
    scroll.horizontal = false;
    scroll.verticalScrollbar = scrollbar;
    Step();
    EXPECT_NEAR(scroll.NormalizedPosition().y, 1, 1e-4);  // the top shows
    EXPECT_NEAR(scrollbar.Size(), 0.4f, 1e-4);

    // Up by 150 pixels: the content moves with the finger, 300 units, half the way.
    const Vec2 middle = PointOf("View");
    TouchDown(middle);
    for (int i = 1; i <= 10; ++i) TouchMove(middle + Vec2(0, 15 * i));
    EXPECT_NEAR(RectOf(content).AnchoredPosition().y, 300, 0.5f);
    EXPECT_NEAR(scroll.NormalizedPosition().y, 0.5f, 1e-3);
    EXPECT_NEAR(scrollbar.Value(), 0.5f, 1e-3);
    Step(30);  // held still: it no longer moves when let go
    TouchUp(middle + Vec2(0, 150));
    EXPECT_NEAR(RectOf(content).AnchoredPosition().y, 300, 0.5f);

    // A flick glides on, slower each frame, and stops.
    DragAt(middle, {0, 60}, 3);
    const float released = scroll.NormalizedPosition().y, speed = scroll.Velocity().y;
    EXPECT_GT(speed, 500);
    Step(5);
    EXPECT_LT(scroll.NormalizedPosition().y, released);
    EXPECT_LT(scroll.Velocity().y, speed);

    // Dragged 800 units up from the end it stretches past it by (1 - 1 / (0.55 * 800 / 400 + 1)) * 400 units,
    // and springs back when let go.
    StepFor(3);
    scroll.SetNormalizedPosition({0, 0});
    TouchDown(middle);
    for (int i = 1; i <= 20; ++i) TouchMove(middle + Vec2(0, 20 * i));
    EXPECT_NEAR(RectOf(content).AnchoredPosition().y - 600, 209.52f, 0.5f);
    TouchUp(middle + Vec2(0, 400));
    EXPECT_TRUE(StepUntilFrames([&] { return scroll.Velocity() == Vec2(0); }, 300));
    EXPECT_NEAR(RectOf(content).AnchoredPosition().y, 600, 0.5f);
    EXPECT_NEAR(scroll.NormalizedPosition().y, 0, 1e-3);

    // Dragging the scrollbar's handle scrolls the view.
    scrollbar.SetValue(1);
    EXPECT_NEAR(RectOf(content).AnchoredPosition().y, 0, 0.5f);
}

TEST_F(ControlsTest, DropdownChoosesFromItsListAndATapBesideItClosesIt) {
    UI::Dropdown& dropdown = ui::Dropdown(canvas, "Pick", {"Red", "Green", "Blue"});
    ui::Place(dropdown.Object(), Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 400}, {600, 136});
    std::vector<int> chosen;
    dropdown.onValueChanged.Subscribe(Owner::Forever(), [&](int value) { chosen.push_back(value); });
    Step();
    EXPECT_EQ(FindObject("Caption")->GetComponent<Label>()->Text(), "Red");
    Tap("Pick");
    ASSERT_TRUE(dropdown.IsExpanded());
    Tap("Item 2: Blue");
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(FindObject("Caption")->GetComponent<Label>()->Text(), "Blue");
    Tap("Pick");
    ASSERT_TRUE(dropdown.IsExpanded());
    SceneObject* hit = EventSystem::Current().Raycast({5, 5});
    EXPECT_EQ(hit ? hit->Name() : "none", "Blocker");
    TapAt({5, 5});
    Step();
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(FindObject("Item 1: Green"), nullptr);
    EXPECT_THAT(chosen, testing::ElementsAre(2));

    // Near the bottom of the screen the list opens upwards, whole.
    RectOf(dropdown.Object()).SetAnchoredPosition({0, -1100});
    Step();
    Tap("Pick");
    const Rect list = RectOf(*FindObject("Dropdown List")).ScreenRect();
    EXPECT_GE(list.y, RectOf(dropdown.Object()).ScreenRect().y);
    EXPECT_LE(list.y + list.height, host.screen.height);
}

/// Counts taps on a button of a registered scene.
struct Taps {
    int count = 0;
};

TEST_F(ControlsTest, AJourneyStartsARegisteredSceneAndTapsItsButtons) {
    RegisterTemplate("Scenes/Hello", [](SceneObject& root) {
        root.AddComponent<Canvas>();
        ui::TextButton(root, "HelloButton", "Hello").OnClick(Owner::Forever(), [] { ++EngineLocal<Taps>().count; });
    });
    StartScene("Scenes/Hello");
    EXPECT_EQ(FindObject("Screen"), nullptr);  // the scene before is gone
    Tap("HelloButton");
    EXPECT_EQ(EngineLocal<Taps>().count, 1);
    EXPECT_THROW(StartScene("Scenes/Missing"), std::runtime_error);
}

/// The greatest distance between two fingers that it has seen.
class Spread final : public Component {
public:
    float widest = 0;
    size_t mostFingers = 0;

protected:
    void Update() override {
        const auto& touches = Input().Touches();
        mostFingers = std::max(mostFingers, touches.size());
        if (touches.size() == 2) widest = std::max(widest, glm::distance(touches[0].position, touches[1].position));
    }
};

TEST_F(ControlsTest, APinchMovesTwoFingersApart) {
    auto& spread = canvas.AddComponent<Spread>();
    Pinch({270, 585}, 2);
    EXPECT_EQ(spread.mostFingers, 2u);
    EXPECT_NEAR(spread.widest, 480, 0.01f);
}

TEST_F(ControlsTest, OnlyOneToggleOfAGroupIsOn) {
    auto& group = canvas.AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    for (int i = 0; i < 3; ++i) {
        Toggle& toggle = ui::CheckBox(canvas, "Box" + std::to_string(i), "Option", i == 0);
        ui::Place(toggle.Object(), Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 300.0f * float(i)}, {600, 144});
        toggle.group = group;
        toggles.push_back(&toggle);
    }
    Step();
    Tap("Box2");
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[2]->IsOn());
    Tap("Box2");  // the one that is on stays on
    EXPECT_TRUE(toggles[2]->IsOn());
    EXPECT_EQ(group.ActiveToggle(), toggles[2]);
}

}  // namespace
}  // namespace KIVO::UI
