#include "app/app_texts.h"
#include "app/screens/screen_layouts.h"
#include "app/screens/warning_screen_controller.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/pieces.h"

namespace KIVO::App {

using namespace UI::Theme;

SceneObject& BuildWarningScreen(StateManager& states) {
    const AppTexts& texts = AppTexts::Current();
    SceneObject& screen = ui::Screen("WarningScreen", ACCENT, 10);
    auto& controller = screen.AddComponent<WarningScreenController>();
    controller.stateManager = Ref(states);

    UI::Image& card = ui::Panel(screen, "Card", SURFACE, CORNER * 1.5f);
    ui::Place(card.Object(), {0, 0.5f}, {1, 0.5f}, Vec2(0.5f), {0, 80}, {-2 * PADDING, 1240});
    UI::Image& badge = ui::Panel(card.Object(), "Badge", PRIMARY, 130);
    ui::Place(badge.Object(), {0.5f, 1}, {0.5f, 1}, Vec2(0.5f), {0, -200}, {260, 260});
    ui::Place(ui::IconLabel(badge.Object(), "Icon", UI::Icon::Warning, 150).Object(), Vec2(0.5f), Vec2(0.5f),
              Vec2(0.5f), {0, 0}, {200, 200});

    UI::Label& title = ui::Text(card.Object(), "Title", texts.Get("Warning/Title"), "H2");
    title.options.horizontal = HorizontalAlign::Center;
    ui::Place(title.Object(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -380}, {-2 * PADDING, 130});
    UI::Label& body = ui::Text(card.Object(), "Message", texts.Get("Warning/Message"), "H5");
    body.options.horizontal = HorizontalAlign::Center;
    ui::Place(body.Object(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -530}, {-3 * PADDING, 420});

    ui::Place(ui::TextButton(card.Object(), "OkButton", texts.Get("Warning/Ok"), SUCCESS, UI::Icon::Check)
                  .OnClick(&controller, &WarningScreenController::OnButtonOkPressed)
                  .Object(),
              {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, 2 * PADDING}, {640, TOUCH_TARGET * 1.2f});
    return screen;
}

}  // namespace KIVO::App
