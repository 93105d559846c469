/*
 * Builds one screen with the toolkit's controls and works it as a user would, with taps, typing
 * and a drag. ToolkitScreen sets up the whole tree in its constructor and keeps references to the
 * controls whose state is checked later; the rest are reached by object name. The input helpers of
 * JourneyTest take those same names, so renaming an object here breaks the taps that look for it.
 * Both tests run a Step after building, before the first question about what can be tapped, and
 * both save screenshots of the state that their input has led to.
 */
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/layout.h"
#include "engine/ui/pieces.h"
#include "engine/ui/shape_sheet.h"
#include "support/journey/journey_test.h"

namespace KIVO::UI {
namespace {

// The link has to stay at the end of this text: the first test looks for its glyphs in the last
// line of the laid-out paragraph.
constexpr const char* LATIN =
    "Point the camera at a page of the catalogue and watch the toys build themselves, brick by brick. "
    "<b>Bold</b>, <i>italic</i>, <color=#FF7A1A>colour</color> and a <link=\"help\"><u>link</u></link>.";
constexpr const char* ARABIC =
    "\u0648\u062C\u0651\u0647 \u0627\u0644\u0643\u0627\u0645\u064A\u0631\u0627 \u0625\u0644\u0649 \u0635\u0641\u062D"
    "\u0629 \u0645\u0646 \u0627\u0644\u0643\u062A\u0627\u0644\u0648\u062C \u0648\u0634\u0627\u0647\u062F \u0627\u0644"
    "\u0623\u0644\u0639\u0627\u0628 \u062A\u0628\u0646\u064A \u0646\u0641\u0633\u0647\u0627 \u0642\u0637\u0639\u0629 "
    "\u0628\u0639\u062F \u0642\u0637\u0639\u0629";
constexpr const char* HEBREW =
    "\u05DB\u05D5\u05D5\u05E0\u05D5 \u05D0\u05EA \u05D4\u05DE\u05E6\u05DC\u05DE\u05D4 \u05D0\u05DC \u05E2\u05DE\u05D5"
    "\u05D3 \u05D1\u05E7\u05D8\u05DC\u05D5\u05D2 \u05D5\u05E6\u05E4\u05D5 \u05D1\u05E6\u05E2\u05E6\u05D5\u05E2\u05D9"
    "\u05DD \u05E0\u05D1\u05E0\u05D9\u05DD \u05DC\u05D1\u05D3, \u05DC\u05D1\u05E0\u05D4 \u05D0\u05D7\u05E8 \u05DC"
    "\u05D1\u05E0\u05D4";

/// A picture to show: stripes of the theme's colours, wider than high.
std::shared_ptr<Texture> StripedPicture() {
    const Color stripes[] = {Theme::PRIMARY, Theme::ACCENT, Theme::SUCCESS, Theme::SECONDARY, Theme::PURPLE};
    // Qualified, because plain `Image` in this namespace is the UI component, not the pixel buffer
    // meant here.
    KIVO::Image pixels(300, 150);
    for (int y = 0; y < 150; ++y) {
        for (int x = 0; x < 300; ++x) {
            // The colours form rings around the point (150, 20), each 26 pixels wide. Straight
            // below the centre, at (150, 46), the distance is 26, so the ring is 1 and the colour
            // stripes[3]; the corner (0, 0) is about 151 away, which gives ring 5 and the surface
            // colour.
            const float dx = float(x) - 150, dy = float(y) - 20;
            const int ring = int(std::sqrt(dx * dx + dy * dy) / 26);
            pixels.At(x, y) = (ring < 5 ? stripes[4 - ring] : Theme::SURFACE).ToColor32();
        }
    }
    return Texture::Create(std::move(pixels));
}

// Makes a strip whose children share its width. The height is only a wish, made through a
// LayoutElement, so the parent needs a layout group that reads it, as the page's column does.
SceneObject& Row(SceneObject& parent, std::string name, float height) {
    SceneObject& row = parent.CreateChild(std::move(name));
    auto& layout = row.AddComponent<HorizontalLayoutGroup>();
    layout.spacing = Theme::SPACING;
    layout.childForceExpandWidth = true;
    layout.childAlignment = {0.5f, 0.5f};
    row.AddComponent<LayoutElement>().preferredHeight = height;
    return row;
}

// The caller states the direction of the text, and gets the label back to set further options, as
// the window test does for its centred message.
Label& Paragraph(SceneObject& parent, std::string name, std::string text, bool rightToLeft) {
    Label& label = ui::Text(parent, std::move(name), std::move(text), "Body");
    label.options.rightToLeft = rightToLeft;
    return label;
}

/// Every control of the toolkit on one screen, in the theme's look.
struct ToolkitScreen {
    ToolkitScreen() {
        SceneObject& screen = ui::Screen("Toolkit");
        ui::TopBar(screen, "My Toolkit");

        SceneObject& page = screen.CreateChild("Page");
        // The insets run left, top, right, bottom. The upper one leaves room for the top bar, the
        // lower one for the row of icon buttons with padding above and below.
        ui::Fill(page).Stretch(Theme::PADDING, Theme::BAR_HEIGHT + Theme::PADDING, Theme::PADDING,
                               Theme::ICON_BUTTON + 2 * Theme::PADDING);
        auto& column = page.AddComponent<VerticalLayoutGroup>();
        column.spacing = Theme::SPACING;
        column.childForceExpandWidth = true;

        SceneObject& card = ui::Panel(page, "Story", Theme::SURFACE).Object();
        auto& cardLayout = card.AddComponent<VerticalLayoutGroup>();
        cardLayout.padding = {Theme::PADDING, Theme::PADDING, Theme::PADDING, Theme::PADDING};
        cardLayout.spacing = 20;
        cardLayout.childForceExpandWidth = true;
        ui::Text(card, "Heading", "Hello, explorer!", "H3");
        latin = Paragraph(card, "Latin", LATIN, false);
        Paragraph(card, "Arabic", ARABIC, true);
        Paragraph(card, "Hebrew", HEBREW, true);

        SceneObject& buttons = Row(page, "Buttons", Theme::TOUCH_TARGET);
        // The click handler keeps `this` and is registered without an end, so a ToolkitScreen must
        // stay at its address for as long as the button can be tapped. Copying or moving one would
        // leave the handler counting in the old object.
        play = ui::TextButton(buttons, "PlayButton", "Play", Theme::PRIMARY, Icon::Play)
                   .OnClick(Owner::Forever(), [this] { ++plays; })
                   .Button();
        // Disabled on purpose: the first test asks why this button cannot be tapped.
        ui::TextButton(buttons, "ShareButton", "Share", Theme::SECONDARY, Icon::Share).Button().SetInteractable(false);

        SceneObject& switches = Row(page, "Switches", Theme::TOUCH_TARGET);
        // The switch starts on and the box is left at its default of off, so one tap on each
        // checks both directions.
        sound = ui::Switch(switches, "SoundSwitch", "Sound", true);
        hints = ui::CheckBox(switches, "HintsBox", "Hints");

        SceneObject& fields = Row(page, "Fields", Theme::FIELD_HEIGHT);
        name = ui::TextField(fields, "NameField", "Your name", Icon::Person);
        language = ui::Dropdown(
            fields, "LanguageDropdown",
            {"English", "\u0627\u0644\u0639\u0631\u0628\u064A\u0629", "\u05E2\u05D1\u05E8\u05D9\u05EA", "Deutsch"});

        SceneObject& pictures = Row(page, "Pictures", 200);
        auto picture = Sprite::Create(StripedPicture());
        Image& timer = ui::Panel(pictures, "Timer", Theme::TRACK, 100, false);
        timer.sprite = ShapeSheet::Current().circle;
        timer.type = Image::Type::Simple;
        timer.preserveAspect = true;
        // A timer made of two circles: this one lies within the grey track of its parent and shows
        // 0.7 of the full turn, which is 252 degrees.
        Image& fill = ui::Panel(timer.Object(), "Fill", Theme::ACCENT, 0, false);
        ui::Fill(fill.Object(), 0);
        fill.sprite = ShapeSheet::Current().circle;
        fill.preserveAspect = true;
        fill.type = Image::Type::Filled;
        fill.fillMethod = Image::FillMethod::Radial360;
        fill.fillAmount = 0.7f;
        ui::IconLabel(timer.Object(), "Star", Icon::Star, 96, Theme::SURFACE);
        Image& photo = ui::Panel(pictures, "Photo", Theme::SURFACE, Theme::CORNER).Object().AddComponent<Image>();
        photo.sprite = picture;
        photo.preserveAspect = true;
        SceneObject& rawFrame = ui::Panel(pictures, "RawFrame", Theme::SURFACE, Theme::CORNER).Object();
        SceneObject& raw = rawFrame.CreateChild("Raw");
        ui::Fill(raw, 24);
        raw.AddComponent<RawImage>().texture = picture->texture;
        // Shows the middle half of the width at full height. Of the 300 by 150 picture that is x
        // from 75 to 225, a square.
        raw.GetComponent<RawImage>()->uvRect = {0.25f, 0, 0.5f, 1};

        progress = ui::ProgressBar(page, "Progress", 0.65f);

        list = ui::ScrollList(page, "Rooms");
        // The list takes the height that the other parts of the page leave over. It has to stay
        // lower than its eight rows of 120 units, or the drag in the first test would have nothing
        // to scroll.
        list->Object().AddComponent<LayoutElement>().flexibleHeight = 1;
        const std::pair<Icon, const char*> rooms[] = {{Icon::Home, "Living room"},    {Icon::Star, "Space station"},
                                                      {Icon::Favorite, "Pet shop"},   {Icon::Camera, "Photo studio"},
                                                      {Icon::Rotate3d, "Race track"}, {Icon::Grid, "Castle"},
                                                      {Icon::Language, "Harbour"},    {Icon::Photo, "Farm"}};
        const Color colours[] = {Theme::PRIMARY, Theme::SECONDARY, Theme::SUCCESS, Theme::PURPLE, Theme::DANGER};
        int index = 0;
        for (const auto& [icon, title] : rooms) {
            SceneObject& row = ui::Panel(list->content->Object(), title, Theme::SURFACE, Theme::SMALL_CORNER).Object();
            row.AddComponent<LayoutElement>().preferredHeight = 120;
            // Five colours serve eight rows, so the sixth, "Castle", starts again with the first.
            // The corner of 44 is half the badge's 88 units, which makes it round.
            SceneObject& badge = ui::Panel(row, "Badge", colours[index++ % 5], 44, false).Object();
            ui::Place(badge, {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {16, 0}, Vec2(88));
            ui::Fill(ui::IconLabel(badge, "Icon", icon, 60).Object());
            Label& label = ui::Text(row, "Title", title, "Label");
            label.options.vertical = VerticalAlign::Middle;
            // The badge ends at 16 + 88 = 104, so a left inset of 130 keeps the title 26 units
            // clear of it.
            ui::Fill(label.Object()).Stretch(130, 0, 40, 0);
        }

        SceneObject& bar = ui::BottomBar(screen);
        const std::pair<const char*, Icon> icons[] = {{"HomeButton", Icon::Home},
                                                      {"ThemesButton", Icon::Grid},
                                                      {"ScanButton", Icon::Camera},
                                                      {"FavouritesButton", Icon::Favorite},
                                                      {"SettingsButton", Icon::Settings}};
        // Matched to the icons by index: both arrays and the loop's bound of 5 have to change
        // together.
        const Color barColours[] = {Theme::SECONDARY, Theme::PURPLE, Theme::PRIMARY, Theme::DANGER, Theme::SUCCESS};
        for (int i = 0; i < 5; ++i) ui::IconButton(bar, icons[i].first, icons[i].second, barColours[i]);
    }

    // The controls that the tests read back, all filled in by the constructor.
    Ref<Label> latin;
    Ref<Button> play;
    Ref<Toggle> sound, hints;
    Ref<InputField> name;
    Ref<Dropdown> language;
    Ref<Image> progress;
    Ref<ScrollRect> list;
    int plays = 0;
};

class ToolkitJourney : public Testing::JourneyTest {
protected:
    /// A phone at full size, so that the screenshot shows what a phone shows.
    ToolkitJourney() { host.SetScreen(1080, 2340, 420); }
};

TEST_F(ToolkitJourney, EveryControlAnswersTheFingerAndTheKeyboard) {
    ToolkitScreen screen;
    Step();

    Tap("PlayButton");
    EXPECT_EQ(screen.plays, 1);
    // The reason is compared word for word, so it tells a disabled button from one that is covered
    // or missing.
    EXPECT_EQ(WhyNotTappable("ShareButton"), "\"ShareButton\" is disabled");

    Tap("SoundSwitch");
    Tap("HintsBox");
    EXPECT_FALSE(screen.sound->IsOn());
    EXPECT_TRUE(screen.hints->IsOn());

    Tap("NameField");
    EXPECT_EQ(host.keyboard, OnScreenKeyboard::Text);
    Type("Mia");
    // One letter too many, so that Backspace has something to remove and the field must end as
    // "Mia".
    Type("x");
    Press(Key::Backspace);
    EXPECT_EQ(screen.name->Text(), "Mia");
    Press(Key::Return);
    EXPECT_EQ(host.keyboard, OnScreenKeyboard::Hidden);

    Tap("LanguageDropdown");
    ASSERT_TRUE(screen.language->IsExpanded());
    // The items are named by their index from 0, so this is the third entry, and Value gives 2.
    Tap("Item 2: \u05E2\u05D1\u05E8\u05D9\u05EA");
    EXPECT_EQ(screen.language->Value(), 2);
    EXPECT_FALSE(screen.language->IsExpanded());

    // A flick up the list glides on after the finger has gone, and comes to rest within the list.
    Drag("Rooms", {0, 160}, 6);
    // The drag goes up, and y counts upwards, so the velocity is positive while the normalized
    // position falls towards 0 at the end of the list.
    EXPECT_GT(screen.list->Velocity().y, 0);
    const float released = screen.list->NormalizedPosition().y;
    // An exact comparison: the glide has to end at a velocity of zero, not merely become slow.
    EXPECT_TRUE(StepUntilFrames([&] { return screen.list->Velocity() == Vec2(0); }));
    EXPECT_LT(screen.list->NormalizedPosition().y, released);
    // A thousandth of slack for rounding; anything lower would mean that the list came to rest
    // beyond its end.
    EXPECT_GE(screen.list->NormalizedPosition().y, -0.001f);

    // The link in the Latin text is found under the point where it is drawn.
    const auto& layout = screen.latin->Layout();
    const auto& lastLine = layout.Lines().back();
    // Links are counted from 0 in the order of the text, and this one is the only link. The result
    // is used without a check, so the last line must hold at least one of its glyphs.
    const auto& linkGlyph = *std::ranges::find_if(lastLine.glyphs, [](const auto& g) { return g.link == 0; });
    const Rect box = RectOf(screen.latin->Object()).ScreenRect();
    // Glyph and baseline positions count from the lower left corner of the label's box. The few
    // pixels added move the point from the glyph's origin into its body.
    EXPECT_EQ(screen.latin->LinkAt(box.Min() + Vec2(linkGlyph.x + 4, lastLine.baseline + 8)), "help");

    Screenshot("toolkit");
    // The dropdown closed when an item was picked, so it is opened again for the second picture.
    Tap("LanguageDropdown");
    Step(2);
    Screenshot("toolkit-dropdown");
}

TEST_F(ToolkitJourney, AWindowCoversTheScreenBelowIt) {
    ToolkitScreen screen;
    SceneObject& window = ui::Window(*FindObject("Toolkit"), "HelloWindow", "Ready to build?");
    Paragraph(window, "Message", "Put the catalogue flat on the table and hold the phone above the page.", false)
        .options.horizontal = HorizontalAlign::Center;
    int closes = 0;
    // The handler only counts and does not close anything, so the window is still there for the
    // screenshot. It refers to a local variable, so no tap may reach the button after this test.
    ui::TextButton(window, "GoButton", "Let's go!", Theme::SUCCESS, Icon::Forward).OnClick(Owner::Forever(), [&] {
        ++closes;
    });
    Step();
    // The play button is enabled and was tappable in the other test; here the window on top is the
    // reason given.
    EXPECT_THAT(WhyNotTappable("PlayButton"), testing::HasSubstr("covered by \"HelloWindow\""));
    Tap("GoButton");
    EXPECT_EQ(closes, 1);
    Screenshot("toolkit-window");
}

}  // namespace
}  // namespace KIVO::UI
