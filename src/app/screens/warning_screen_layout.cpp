/*
 * Builds the warning screen: a card at mid-height, with a badge, a title and a message hung from
 * its top edge and an OK button standing on its bottom edge. The controller is added before the
 * button, whose click is bound to it, and gets the state manager it navigates with.
 */
#include "app/localized_text.h"
#include "app/screens/screen_layouts.h"
#include "app/screens/warning_screen_controller.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/pieces.h"

namespace KIVO::App {

using namespace UI::Theme;

SceneObject& BuildWarningScreen(StateManager& states) {
    SceneObject& screen = AppScreen("WarningScreen", ACCENT, 10);
    auto& controller = screen.AddComponent<WarningScreenController>();
    controller.stateManager = Ref(states);

    // On its side a device has some 1080 units of height: the card closes up, and its message runs in wide lines.
    const bool turned = IsLandscape();
    UI::Image& card = ui::Panel(screen, "Card", SURFACE, CORNER * 1.5f);
    // The anchors span the parent's width, so the x size is a difference: the card is 2 * PADDING
    // narrower than the screen.
    ui::Place(card.Object(), {0, 0.5f}, {1, 0.5f}, Vec2(0.5f), {0, turned ? 0.0f : 80.0f},
              {-2 * PADDING, turned ? 1000.0f : 1100.0f});
    UI::Image& badge = ui::Panel(card.Object(), "Badge", PRIMARY, 130);
    ui::Place(badge.Object(), {0.5f, 1}, {0.5f, 1}, Vec2(0.5f), {0, -200}, {260, 260});
    ui::Place(ui::IconLabel(badge.Object(), "Icon", UI::Icon::Warning, 150).Object(), Vec2(0.5f), Vec2(0.5f),
              Vec2(0.5f), {0, 0}, {200, 200});

    UI::Label& title = LocalizedText(card.Object(), "Title", "Warning/Title", Extensions::TextStyle::H2);
    title.options.horizontal = HorizontalAlign::Center;
    ui::Place(title.Object(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -380}, {-2 * PADDING, 130});
    UI::Label& body = LocalizedText(card.Object(), "Message", "Warning/Message", Extensions::TextStyle::H5);
    body.options.horizontal = HorizontalAlign::Center;
    // The message hangs by its top, 530 units below the card's top: turned it ends at 750 of 1000
    // units, upright at 950 of 1100.
    ui::Place(body.Object(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -530}, {-3 * PADDING, turned ? 220.0f : 420.0f});

    auto ok = ui::TextButton(card.Object(), "OkButton", "", SUCCESS, UI::Icon::Check);
    LocalizeLabel(ButtonLabel(ok.Object()), "Warning/Ok");
    ui::Place(ok.OnClick(&controller, &WarningScreenController::OnButtonOkPressed).Object(), {0.5f, 0}, {0.5f, 0},
              {0.5f, 0}, {0, (turned ? 1 : 2) * PADDING}, {640, TOUCH_TARGET * 1.2f});
    return screen;
}

}  // namespace KIVO::App
