/*
 * Builds the inactive for-grown-ups screen, a faint lock icon in its middle, and attaches the
 * controller that runs it.
 */
#include "app/for_grownups/for_grownups_screen_controller.h"
#include "app/state_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/pieces.h"

namespace KIVO::App {

SceneObject& BuildForGrownupsScreen(StateManager& states) {
    SceneObject& screen = ui::Screen("ForGrownupsScreen");
    screen.SetActive(false);  // its showing, not its making, asks for the gate
    UI::Label& lock = ui::IconLabel(screen, "ForGrownupsIcon", UI::Icon::Lock, 320, UI::Theme::PURPLE.WithAlpha(0.25f));
    ui::Place(lock.Object(), Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 0}, Vec2(320));
    // Set before the screen is first shown, because the controller leaves the screen through this
    // manager.
    screen.AddComponent<ForGrownupsScreenController>().stateManager = &states;
    return screen;
}

}  // namespace KIVO::App
