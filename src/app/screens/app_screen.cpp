#include "app/screens/screen_layouts.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pieces.h"

namespace KIVO::App {

bool IsLandscape() {
    const ScreenInfo screen = Engine::Current().GetHost().Screen();
    return screen.width > screen.height;
}

SceneObject& AppScreen(std::string name, Color ground, int sortingOrder) {
    SceneObject& screen = ui::Screen(std::move(name), ground, sortingOrder);
    // Turned on its side, a device keeps the scale it has upright: bars and buttons keep their size and the extra
    // width goes to the content.
    screen.GetComponent<UI::Canvas>()->matchShorterSide = true;
    return screen;
}

}  // namespace KIVO::App
