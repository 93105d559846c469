#include "app/catalog_pipeline.h"
#include "app/localized_label.h"
#include "app/screens/screen_layouts.h"
#include "app/screens/themes_screen_controller.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout.h"
#include "engine/ui/pieces.h"

namespace KIVO::App {

using namespace UI::Theme;

SceneObject& BuildThemesScreen(StateManager& states, const CatalogPipeline& pipeline) {
    SceneObject& screen = AppScreen("ThemesScreen", BACKGROUND, 10);
    auto& controller = screen.AddComponent<ThemesScreenController>();
    controller.stateManager = Ref(states);
    controller.remoteDataService = pipeline.remoteDataService;
    controller.animSystem = pipeline.animationSystem;

    SceneObject& top = ui::TopBar(screen, "", true);
    top.FindDescendant("Title")->AddComponent<LocalizedLabel>().term = "Themes/Title";
    ui::ButtonPiece(*top.FindDescendant("BackButton")->GetComponent<UI::Button>())
        .OnClick(&controller, &ThemesScreenController::OnCloseButtonPressed);
    controller.closeButton = Ref(*top.FindDescendant("BackButton"));

    // Two tiles across a phone held upright, three or four where there is room.
    UI::ScrollRect& list = ui::ScrollList(screen, "ThemesList");
    ui::Fill(list.Object()).Stretch(PADDING, BAR_HEIGHT + PADDING, PADDING, PADDING * 2 + ICON_BUTTON);
    SceneObject& grid = list.content->Object().CreateChild("Grid");
    auto& layout = grid.AddComponent<UI::GridLayoutGroup>();
    grid.AddComponent<UI::ContentSizeFitter>().verticalFit = UI::ContentSizeFitter::Fit::PreferredSize;
    const bool wide = IsLandscape();
    layout.constraint = UI::GridLayoutGroup::Constraint::FixedColumnCount;
    layout.constraintCount = wide ? 4 : 2;
    layout.cellSize = Vec2(440);
    layout.spacing = Vec2(SPACING * 1.5f);
    layout.childAlignment = {0.5f, 0};
    controller.themesHolder = Ref(grid);
    controller.grid = Ref(layout);

    SceneObject& bar = ui::BottomBar(screen);
    controller.backToScanButton =
        Ref(ui::IconButton(bar, "BackToScanButton", UI::Icon::Camera, PRIMARY)
                .OnClick(&controller, &ThemesScreenController::OnBackToScanCatalogButtonPressed)
                .Object());
    return screen;
}

}  // namespace KIVO::App
