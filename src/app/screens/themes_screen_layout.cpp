/*
 * Builds the themes screen from a top bar, a scrolling grid and a bottom bar, and hands the
 * controller the parts it works on. The grid starts empty, since the controller creates the tiles
 * when it is enabled; its references must therefore be in place before the screen is shown.
 */
#include "app/catalog_pipeline.h"
#include "app/localized_text.h"
#include "app/screens/screen_layouts.h"
#include "app/screens/themes_screen_controller.h"
#include "app/widgets/grid_layout_cell_size_setter.h"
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
    LocalizeLabel(top.FindDescendant("Title")->RequireComponent<UI::Label>(), "Themes/Title",
                  Extensions::TextStyle::H2);
    ui::ButtonPiece(*top.FindDescendant("BackButton")->GetComponent<UI::Button>())
        .OnClick(&controller, &ThemesScreenController::OnCloseButtonPressed);
    controller.closeButton = Ref(*top.FindDescendant("BackButton"));

    // Two tiles across a phone held upright, three or four where there is room.
    UI::ScrollRect& list = ui::ScrollList(screen, "ThemesList");
    // The insets keep the list clear of the top bar and of the buttons in the bottom bar.
    ui::Fill(list.Object()).Stretch(PADDING, BAR_HEIGHT + PADDING, PADDING, PADDING * 2 + ICON_BUTTON);
    // The sizer makes the tiles share the list's width, so the list's side margins become the grid's padding.
    SceneObject& grid = list.content->Object().CreateChild("Grid");
    grid.AddComponent<UI::GridLayoutGroup>().childAlignment = {0.5f, 0};
    // The grid's height follows its rows, so the list can scroll as tiles are added.
    grid.AddComponent<UI::ContentSizeFitter>().verticalFit = UI::ContentSizeFitter::Fit::PreferredSize;
    auto& sizer = grid.AddComponent<GridLayoutCellSizeSetter>();
    // Chosen once, as the screen is built: 4 when it is wider than tall, otherwise 2.
    sizer.elementsPerColumn = IsLandscape() ? 4 : 2;
    sizer.spacing = Vec2(SPACING * 1.5f);
    auto& column = list.content->Object().RequireComponent<UI::VerticalLayoutGroup>();
    // Copy first, then clear: side margins of 40 become 40 in the sizer and 0 in the column. Left
    // in both, they would inset the tiles twice; cleared first, they would be lost.
    sizer.padding = {column.padding.left, column.padding.right, 0, 0};
    column.padding.left = column.padding.right = 0;
    // The controller destroys all children of this object when it rebuilds the tiles, so nothing
    // else may be placed under the grid.
    controller.themesHolder = Ref(grid);
    controller.gridLayoutCellSizeSetter = Ref(sizer);

    SceneObject& bar = ui::BottomBar(screen);
    controller.backToScanButton =
        Ref(ui::IconButton(bar, "BackToScanButton", UI::Icon::Camera, PRIMARY)
                .OnClick(&controller, &ThemesScreenController::OnBackToScanCatalogButtonPressed)
                .Object());
    return screen;
}

}  // namespace KIVO::App
