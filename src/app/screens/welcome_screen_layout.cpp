/*
 * Builds the welcome screen: the mark, the app's name with a tagline, and a loading bar with its
 * text above it. Heights come from one of two constant sets, picked when the screen is built, and
 * each piece is anchored at its share of the screen's height. The controller comes last, as it
 * needs the bar and the text.
 */
#include "app/localized_text.h"
#include "app/screens/screen_layouts.h"
#include "app/screens/welcome_screen_controller.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/pieces.h"

namespace KIVO::App {
namespace {

using namespace UI::Theme;

/// Where the mark, the name and the loading bar stand, as shares of the screen's height: on its side a device has
/// less than half the height, so the group closes up and the mark shrinks.
struct Heights {
    float logo, logoScale, title, bar;
};
constexpr Heights UPRIGHT{0.62f, 1, 0.4f, 0.16f}, TURNED{0.72f, 0.65f, 0.47f, 0.1f};

/// Three bright bricks, stacked askew: the app's mark.
void Logo(SceneObject& screen, const Heights& at) {
    SceneObject& logo = screen.CreateChild("Logo");
    ui::Place(logo, {0.5f, at.logo}, {0.5f, at.logo}, Vec2(0.5f), {0, 0}, {560, 420});
    // The bricks and studs are children, so this one scale shrinks the whole mark.
    logo.GetTransform().SetLocalScale(Vec3(at.logoScale, at.logoScale, 1));
    const struct {
        Color color;
        Vec2 place, size;
    } bricks[] = {
        {SECONDARY, {-70, -120}, {400, 150}}, {ACCENT, {80, 20}, {360, 150}}, {PRIMARY, {-20, 160}, {260, 150}}};
    int index = 0;
    for (const auto& brick : bricks) {
        UI::Image& body = ui::Panel(logo, "Brick" + std::to_string(index++), brick.color, SMALL_CORNER);
        ui::Place(body.Object(), Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), brick.place, brick.size);
        // Studs along the top, as on a real brick.
        for (float x = -brick.size.x / 2 + 60; x < brick.size.x / 2 - 30; x += 90) {
            // The 400-wide brick gets four studs, at x = -140, -50, 40 and 130; the 360-wide one
            // gets three and the 260-wide one two.
            UI::Image& stud = ui::Panel(body.Object(), "Stud", brick.color, 24, false);
            // The stud stands by its bottom on the brick's top edge, sunk by 6 units, so 34 of its
            // 40 show above the brick.
            ui::Place(stud.Object(), {0.5f, 1}, {0.5f, 1}, {0.5f, 0}, {x + 15, -6}, {64, 40});
        }
    }
}

}  // namespace

SceneObject& BuildWelcomeScreen(StateManager& states) {
    SceneObject& screen = AppScreen("WelcomeScreen", BACKGROUND, 10);
    const Heights& at = IsLandscape() ? TURNED : UPRIGHT;
    Logo(screen, at);
    UI::Label& title = LocalizedText(screen, "AppName", "App/AppName", Extensions::TextStyle::H1);
    title.options.horizontal = HorizontalAlign::Center;
    ui::Place(title.Object(), {0, at.title}, {1, at.title}, Vec2(0.5f), {0, 0}, {-2 * PADDING, 160});
    UI::Label& tagline = ui::Text(screen, "Tagline", "", "H4");
    tagline.options.horizontal = HorizontalAlign::Center;
    tagline.options.color = TEXT_MUTED;
    LocalizeLabel(tagline, "Welcome/Tagline");
    // The title reaches 80 units below this shared anchor, so the tagline's top at 100 leaves a
    // gap of 20.
    ui::Place(tagline.Object(), {0, at.title}, {1, at.title}, {0.5f, 1}, {0, -100}, {-4 * PADDING, 160});

    UI::Image& bar = ui::ProgressBar(screen, "LoadingBar", 0);
    // ProgressBar returns the fill; its parent is the track, which is what has to be placed.
    SceneObject& track = bar.GetTransform().Parent()->Object();
    ui::Place(track, {0.5f, at.bar}, {0.5f, at.bar}, Vec2(0.5f), {0, 0}, {760, 56});
    UI::Label& loading = LocalizedText(screen, "LoadingText", "Welcome/Loading", Extensions::TextStyle::Body);
    loading.options.horizontal = HorizontalAlign::Center;
    ui::Place(loading.Object(), {0, at.bar}, {1, at.bar}, {0.5f, 0}, {0, 60}, {-2 * PADDING, 80});

    auto& controller = screen.AddComponent<WelcomeScreenController>();
    controller.stateManager = Ref(states);
    // The fill, not the track: the controller moves its right anchor to show the progress.
    controller.loadingIndicator = Ref(bar);
    controller.loadingText = Ref(loading);
    return screen;
}

}  // namespace KIVO::App
