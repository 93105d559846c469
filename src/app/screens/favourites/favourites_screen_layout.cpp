#include <cmath>

#include "app/screens/favourites/favourites_screen.h"
#include "app/screens/favourites/favourites_screen_controller.h"
#include "app/screens/favourites/favourites_text.h"
#include "app/screens/screen_layouts.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout.h"
#include "engine/ui/pieces.h"

namespace KIVO::App {

using namespace UI::Theme;

bool IsTabletDevice() {
    const ScreenInfo screen = Engine::Current().GetHost().Screen();
    if (screen.dpi <= 0) return false;
    const float diagonal = std::hypot(static_cast<float>(screen.width), static_cast<float>(screen.height)) / screen.dpi;
    return diagonal >= 6.9f;
}

namespace {

void BuildRemoveArea(SceneObject& screen, FavouritesScreenController& controller) {
    UI::Image& strip = ui::Panel(screen, "RemoveArea", DANGER, CORNER * 1.5f);
    ui::Place(strip.Object(), {0.5f, 0}, {0.5f, 0}, {0.5f, 0}, {0, -70}, {900, 260});
    UI::Image& glow = ui::Panel(strip.Object(), "Highlight", ACCENT, CORNER * 1.5f, false);
    glow.raycastTarget = false;
    ui::Fill(glow.Object(), -12);
    glow.Object().GetTransform().SetAsFirstSibling();
    UI::Label& bin = ui::IconLabel(strip.Object(), "Icon", UI::Icon::Delete, ICON);
    bin.raycastTarget = false;
    ui::Place(bin.Object(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {PADDING * 1.5f, 30}, Vec2(ICON));
    UI::Label& hint = ui::Text(strip.Object(), "Hint", FavouritesText("FavoriteScreen/DropHere"), "H5");
    hint.raycastTarget = false;
    hint.options.color = ON_COLOR;
    hint.options.vertical = VerticalAlign::Middle;
    hint.options.wrap = false;
    hint.options.minFontSize = 32;
    ui::Fill(hint.Object()).Stretch(PADDING * 2 + ICON, 60, PADDING, 0);
    auto& area = strip.Object().AddComponent<RemoveArea>();
    area.highlight = Ref(glow.Object());
    area.OnBubbleRemove.Subscribe(&controller, &FavouritesScreenController::OnBubbleDroppedOverRemoveArea);
    controller.removeArea = Ref(area);
}

void BuildDialog(SceneObject& screen, FavouritesScreenController& controller) {
    SceneObject& card = ui::Window(screen, "RemoveDialog", FavouritesText("FavoriteScreen/Title"));
    SceneObject& window = *card.Parent();
    card.FindDescendant("Title")->SetActive(false);
    ui::ButtonPiece(*card.FindDescendant("CloseButton")->GetComponent<UI::Button>())
        .OnClick(Owner(controller), [&controller] { controller.OnUserChoice(false); });
    // A round badge astride the card's top edge; the rows start below it.
    UI::Image& badge = ui::Panel(card, "Badge", DANGER, 90);
    badge.Object().AddComponent<UI::LayoutElement>().ignoreLayout = true;
    ui::Place(badge.Object(), {0.5f, 1}, {0.5f, 1}, Vec2(0.5f), {0, 0}, Vec2(180));
    card.GetComponent<UI::VerticalLayoutGroup>()->padding.top = 90 + PADDING;
    UI::Label& bin = ui::IconLabel(badge.Object(), "Icon", UI::Icon::Delete, 110);
    ui::Fill(bin.Object());
    UI::Label& question = ui::Text(card, "Question", "", "H4");
    question.options.horizontal = HorizontalAlign::Center;
    controller.questionText = Ref(question);

    SceneObject& row = card.CreateChild("Choices");
    auto& layout = row.AddComponent<UI::HorizontalLayoutGroup>();
    layout.spacing = SPACING;
    layout.childForceExpandWidth = true;
    layout.childControlWidth = true;
    row.AddComponent<UI::LayoutElement>().preferredHeight = TOUCH_TARGET * 1.2f;
    ui::TextButton(row, "KeepButton", FavouritesText("FavoriteScreen/Keep"), SUCCESS, UI::Icon::Favorite)
        .OnClick(Owner(controller), [&controller] { controller.OnUserChoice(false); });
    ui::TextButton(row, "RemoveButton", FavouritesText("FavoriteScreen/Remove"), DANGER, UI::Icon::Delete)
        .OnClick(Owner(controller), [&controller] { controller.OnUserChoice(true); });
    card.FindDescendant("CloseButton")->GetTransform().SetAsLastSibling();  // over the rows, not under them
    window.SetActive(false);
    controller.confirmationWindow = Ref(window);
}

}  // namespace

SceneObject& BuildFavouritesScreen(StateManager& states) {
    const bool tablet = IsTabletDevice();
    SceneObject& screen = AppScreen("FavouritesScreen", BACKGROUND, 10);
    auto& controller = screen.AddComponent<FavouritesScreenController>();
    controller.stateManager = Ref(states);
    controller.tablet = tablet;
    if (tablet) {
        controller.grid.cellSize = 380;
        controller.bubbleSize = 380;
        controller.normalScale = 0.9f, controller.selectScale = 1.2f, controller.unselectScale = 0.77f;
    } else {
        controller.bubbleSize = 260;
        controller.normalScale = 1.6f, controller.selectScale = 2.0f, controller.unselectScale = 1.4f;
    }

    SceneObject& top = ui::TopBar(screen, FavouritesText("FavoriteScreen/Title"), true);
    ui::ButtonPiece(*top.FindDescendant("BackButton")->GetComponent<UI::Button>())
        .OnClick(&controller, &FavouritesScreenController::OnCloseButtonPressed);
    auto trash = ui::IconButton(top, "TrashButton", UI::Icon::Delete, DANGER);
    ui::Place(trash.OnClick(&controller, &FavouritesScreenController::OnTrashBinClicked).Object(), {1, 0.5f}, {1, 0.5f},
              {1, 0.5f}, {0, 0}, Vec2(ICON_BUTTON));
    trash.Object().SetActive(false);
    controller.trashButton = Ref(trash.Object());

    // The bubbles' area scrolls sideways only; its content is as wide as the bubbles reach.
    SceneObject& view = screen.CreateChild("BubbleScroller");
    const float cells = tablet ? 3.5f * static_cast<float>(controller.grid.cellSize) : 420 * 1.1f + 420 + 80;
    ui::Place(view, {0, 0.5f}, {1, 0.5f}, Vec2(0.5f), {0, tablet ? -20.0f : 0.0f}, {0, cells + 160});
    view.AddComponent<UI::Image>().color = Color::Clear();  // takes the drags that miss the bubbles
    SceneObject& content = view.CreateChild("Content");
    ui::Place(content, {0, 0}, {0, 1}, {0, 1}, {0, -80}, {1000, -80});
    content.AddComponent<RectProvider>();
    content.AddComponent<UI::LayoutElement>();
    content.AddComponent<UI::ContentSizeFitter>().horizontalFit = UI::ContentSizeFitter::Fit::PreferredSize;
    auto& encapsulator = content.AddComponent<ContentEncapsulator>();
    // Room for the last bubble to grow when it is selected.
    encapsulator.padding = {controller.padding,
                            controller.padding + controller.bubbleSize * (controller.selectScale - 1) / 2, 0, 0};
    controller.contentEncapsulator = Ref(encapsulator);
    auto& scroll = view.AddComponent<UI::ScrollRect>();
    scroll.content = UI::RectOf(content);
    scroll.vertical = false;
    scroll.movementType = UI::ScrollRect::MovementType::Clamped;
    controller.scroller = Ref(scroll);
    controller.bubbleHolder = Ref(content);

    BuildRemoveArea(screen, controller);
    BuildDialog(screen, controller);
    return screen;
}

}  // namespace KIVO::App
