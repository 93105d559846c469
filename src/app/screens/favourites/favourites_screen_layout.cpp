#include <algorithm>
#include <cmath>

#include "app/localized_text.h"
#include "app/screens/favourites/bubble_display.h"
#include "app/screens/favourites/confirmation_window.h"
#include "app/screens/favourites/favourite_item.h"
#include "app/screens/favourites/favourite_items_container.h"
#include "app/screens/favourites/favourites_screen.h"
#include "app/screens/favourites/favourites_screen_controller.h"
#include "app/screens/favourites/highlightable.h"
#include "app/screens/favourites/play_animation_button.h"
#include "app/screens/screen_layouts.h"
#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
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
    UI::Label& hint = ui::Text(strip.Object(), "Hint", "", "H5");
    LocalizeLabel(hint, "FavoriteScreen/DropHere");
    hint.raycastTarget = false;
    hint.options.color = ON_COLOR;
    hint.options.vertical = VerticalAlign::Middle;
    hint.options.wrap = false;
    hint.options.minFontSize = 32;
    ui::Fill(hint.Object()).Stretch(PADDING * 2 + ICON, 60, PADDING, 0);
    auto& highlight = strip.Object().AddComponent<Highlightable>();
    highlight.highlightedObject = Ref(glow.Object());
    auto& area = strip.Object().AddComponent<RemoveArea>();
    area.OnBubbleRemove.Subscribe(&controller, &FavouritesScreenController::OnBubbleDroppedOverRemoveArea);
    controller.removeArea = Ref(area);
}

/// A text button drawn `unit` times its usual size, for a card that is scaled up when it opens.
void Compact(const ui::ButtonPiece& button, float unit) {
    if (unit == 1) return;
    SceneObject& object = button.Object();
    auto& layout = *object.GetComponent<UI::HorizontalLayoutGroup>();
    layout.padding = {layout.padding.left * unit, layout.padding.right * unit, 0, 0};
    layout.spacing *= unit;
    auto& size = *object.GetComponent<UI::LayoutElement>();
    size.minWidth = TOUCH_TARGET * 2 * unit;
    size.preferredHeight = TOUCH_TARGET * unit;
    for (const char* part : {"Icon", "Label"}) {
        SceneObject* child = object.FindDescendant(part);
        if (child == nullptr) continue;
        auto& label = *child->GetComponent<UI::Label>();
        label.options.fontSize *= unit;
        UI::RectOf(*child).sizeDelta *= unit;
    }
}

/// The remove dialog over a dimmed screen (the darkener). On a phone it opens at one and a half times its size, so
/// its card is built that much smaller there.
void BuildDialog(SceneObject& screen, FavouritesScreenController& controller, bool tablet) {
    const float unit = tablet ? 1.0f : 1.0f / ConfirmationWindow::PHONE_SCALE;
    SceneObject& card = ui::Window(screen, "RemoveDialog", "");
    SceneObject& darkener = *card.Parent();
    UI::RectOf(card).sizeDelta.x = tablet ? 920 : 660;  // some 1000 units across when open on a phone
    auto& cardLayout = *card.GetComponent<UI::VerticalLayoutGroup>();
    // Below the badge and the close button.
    cardLayout.padding = {PADDING * unit, PADDING * unit, (ICON_BUTTON * 0.75f + PADDING) * unit, PADDING * unit};
    cardLayout.spacing = SPACING * unit;
    card.FindDescendant("Title")->SetActive(false);
    auto& window = card.AddComponent<ConfirmationWindow>();
    window.tablet = tablet;
    ui::ButtonPiece(*card.FindDescendant("CloseButton")->GetComponent<UI::Button>()).OnClick(Owner(window), [&window] {
        window.OnChoiceHandler(false);
    });
    ui::Place(*card.FindDescendant("CloseButton"), {1, 1}, {1, 1}, {1, 1}, Vec2(-24 * unit),
              Vec2(ICON_BUTTON * 0.75f * unit));
    // A round badge astride the card's top edge; the rows start below it.
    UI::Image& badge = ui::Panel(card, "Badge", DANGER, 90 * unit);
    badge.Object().AddComponent<UI::LayoutElement>().ignoreLayout = true;
    ui::Place(badge.Object(), {0.5f, 1}, {0.5f, 1}, Vec2(0.5f), {0, 0}, Vec2(180 * unit));
    ui::Fill(ui::IconLabel(badge.Object(), "Icon", UI::Icon::Delete, 110 * unit).Object());

    UI::Image& picture = ui::Panel(card, "ProductImage", Color::White(), 0, false);
    picture.preserveAspect = true;
    picture.Object().AddComponent<UI::LayoutElement>().preferredHeight = 300 * unit;
    picture.Object().SetActive(false);
    window.productImage = Ref(picture);

    UI::Label& question = ui::Text(card, "Question", "", tablet ? "H4" : "H6");
    question.options.horizontal = HorizontalAlign::Center;
    window.questionText = Ref(question);

    SceneObject& row = card.CreateChild("Choices");
    auto& layout = row.AddComponent<UI::HorizontalLayoutGroup>();
    layout.spacing = SPACING * unit;
    layout.childForceExpandWidth = true;
    layout.childControlWidth = true;
    row.AddComponent<UI::LayoutElement>().preferredHeight = TOUCH_TARGET * 1.2f * unit;
    auto keep = ui::TextButton(row, "KeepButton", "", SUCCESS, UI::Icon::Favorite);
    LocalizeLabel(ButtonLabel(keep.Object()), "FavoriteScreen/Keep");
    Compact(keep.OnClick(Owner(window), [&window] { window.OnChoiceHandler(false); }), unit);
    auto remove = ui::TextButton(row, "RemoveButton", "", DANGER, UI::Icon::Delete);
    LocalizeLabel(ButtonLabel(remove.Object()), "FavoriteScreen/Remove");
    Compact(remove.OnClick(Owner(window), [&window] { window.OnChoiceHandler(true); }), unit);
    card.FindDescendant("CloseButton")->GetTransform().SetAsLastSibling();  // over the rows, not under them
    window.OnConfirm.Subscribe(&controller, &FavouritesScreenController::OnUserChoice);
    card.SetActive(false);
    darkener.SetActive(false);
    controller.confirmationWindow = Ref(window);
    controller.darkener = Ref(darkener);
}

/// One bubble, `size` across: a disc with the product's picture in a white round holder, its name and number (shown
/// while selected), an offline mark, and a play button at the end of a band that slides out to the right.
Bubble& BuildBubble(SceneObject& parent, float size) {
    UI::Image& disc = ui::Panel(parent, "Bubble", SECONDARY, size / 2);
    SceneObject& object = disc.Object();
    UI::RectOf(object).sizeDelta = Vec2(size);

    UI::Image& band = ui::Panel(object, "Band", SECONDARY, size * 0.18f, false);
    band.raycastTarget = false;
    ui::Place(band.Object(), Vec2(0.5f), Vec2(0.5f), {0, 0.5f}, {0, -size * 0.08f}, {size * 0.64f, size * 0.36f});
    band.Object().SetActive(false);
    auto play = ui::IconButton(object, "PlayButton", UI::Icon::Play, SUCCESS);
    // On the bubble's edge, so that a selected bubble in the middle of a phone keeps it on the screen.
    ui::Place(play.Object(), Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {size * 0.5f, -size * 0.08f}, Vec2(size * 0.34f));
    SceneObject& symbol = *play.Object().FindDescendant("Icon");
    symbol.GetComponent<UI::Label>()->options.fontSize = size * 0.22f;
    play.Object().SetActive(false);

    UI::Image& holder = ui::Panel(object, "Picture", SURFACE.WithAlpha(0.95f), size * 0.33f, false);
    holder.raycastTarget = false;
    holder.Object().AddComponent<UI::Mask>().cornerRadius = size * 0.33f;  // the picture is round like its holder
    ui::Place(holder.Object(), Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, size * 0.06f}, Vec2(size * 0.66f));
    UI::Label& heart = ui::IconLabel(holder.Object(), "Icon", UI::Icon::Favorite, size * 0.34f, DANGER);
    heart.raycastTarget = false;
    ui::Fill(heart.Object());
    UI::Image& picture = ui::Panel(holder.Object(), "ProductImage", Color::White().WithAlpha(0), 0, false);
    picture.raycastTarget = false;
    ui::Fill(picture.Object(), size * 0.07f);
    UI::Label& offline = ui::IconLabel(holder.Object(), "NetworkErrorIcon", UI::Icon::WifiOff, size * 0.16f, DANGER);
    offline.raycastTarget = false;
    ui::Place(offline.Object(), {1, 1}, {1, 1}, {1, 1}, {0, 0}, Vec2(size * 0.18f));
    offline.Object().SetActive(false);

    const auto label = [&](std::string name, float y, float height) -> UI::Label& {
        UI::Label& text = ui::Text(object, std::move(name), "", "Label");
        text.raycastTarget = false;
        text.options.color = ON_COLOR;
        text.options.horizontal = HorizontalAlign::Center;
        text.options.wrap = false;
        text.color.a = 0;
        ui::Place(text.Object(), {0, 0}, {1, 0}, {0.5f, 0}, {0, y}, {-size * 0.24f, height});
        return text;
    };
    UI::Label& name = label("Name", size * 0.14f, size * 0.14f);
    UI::Label& number = label("Number", size * 0.05f, size * 0.085f);

    auto& bubble = object.AddComponent<Bubble>();
    auto& button = play.Object().AddComponent<PlayAnimationButton>();
    button.button = Ref(play.Object());
    button.bubbleBackgroundExtension = Ref(band.Object().GetTransform());
    button.playGraphics = Ref(symbol.GetTransform());
    button.bubble = Ref(bubble);
    play.OnClick(&button, &PlayAnimationButton::Play);
    bubble.playAnimationButton = Ref(button);

    auto& item = object.AddComponent<FavouriteItem>();
    item.picture = Ref(holder.Object());
    item.iconImage = Ref(picture);
    item.placeholderIcon = Ref(heart.Object());
    item.productNameLabel = Ref(name);
    item.productIdLabel = Ref(number);
    item.networkErrorIcon = Ref(offline.Object());
    return bubble;
}

/// The full-screen view of one favourite: the circle over everything of the screen, the close control on a canvas of
/// its own above the 3D view, and the camera that draws the screen so that the 3D view can draw after it.
void BuildBubbleDisplay(SceneObject& screen, FavouritesScreenController& controller) {
    auto& camera = screen.AddComponent<Camera>();
    camera.order = 1;  // between the 3D view as usual (0) and as the display has it (2)
    camera.clear = CameraClear::Depth;
    camera.layerMask = 0;
    screen.GetComponent<UI::Canvas>()->camera = Ref(camera);

    UI::Image& circle = ui::Panel(screen, "DisplayCircle", DANGER, 130, false);
    circle.raycastTarget = true;  // takes the taps meant for the bubbles below while it is open
    ui::Place(circle.Object(), Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 0}, Vec2(260));
    circle.Object().AddComponent<UI::CanvasGroup>();

    SceneObject& controls = ui::Screen("BubbleDisplayControls", Color::Clear(), 30);
    auto close = ui::IconButton(controls, "CloseDisplayButton", UI::Icon::Close, PURPLE);
    ui::Place(close.Object(), {0, 1}, {0, 1}, {0, 1}, {PADDING, -PADDING}, Vec2(ICON_BUTTON));
    controls.SetActive(false);

    auto& display = screen.CreateChild("BubbleDisplay").AddComponent<BubbleDisplay>();
    display.bubleBackground = Ref(circle.Object());
    display.topUICanvas = Ref(controls);
    display.colorExpand = PURPLE;
    display.colorShrink = DANGER;
    close.OnClick(&display, &BubbleDisplay::Hide);
    controller.bubbleDisplay = Ref(display);
}

}  // namespace

SceneObject& BuildFavouritesScreen(StateManager& states) {
    const bool tablet = IsTabletDevice();
    SceneObject& screen = AppScreen("FavouritesScreen", BACKGROUND, 10);
    auto& controller = screen.AddComponent<FavouritesScreenController>();
    controller.stateManager = Ref(states);
    controller.tablet = tablet;
    float bubbleSize = 260;
    if (tablet) {
        controller.grid.cellSize = 380;
        bubbleSize = 380;
        controller.normalScale = 0.9f, controller.selectScale = 1.2f, controller.unselectScale = 0.77f;
    } else {
        controller.normalScale = controller.phoneBubbleNormalScale;
        controller.selectScale = controller.phoneBubbleSelectScale;
        controller.unselectScale = controller.phoneBubbleUnselectScale;
    }
    controller.bubble = [bubbleSize](SceneObject& parent) -> Bubble& { return BuildBubble(parent, bubbleSize); };
    controller.bubbleColors = {SECONDARY, PURPLE, SUCCESS, PRIMARY, DANGER};

    SceneObject& top = ui::TopBar(screen, "", true);
    LocalizeLabel(top.FindDescendant("Title")->RequireComponent<UI::Label>(), "FavoriteScreen/Title",
                  Extensions::TextStyle::H2);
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
    const float height = cells + 160;
    const Vec2 units = screen.GetComponent<UI::Canvas>()->UnitSize();
    constexpr float BAR = UI::Theme::PADDING + UI::Theme::ICON_BUTTON + 20;  // the top bar and a margin below it
    if (units.y - 2 * BAR >= height) {
        ui::Place(view, {0, 0.5f}, {1, 0.5f}, Vec2(0.5f), {0, tablet ? -20.0f : 0.0f}, {0, height});
    } else {
        // A screen too low for the rows, as a device on its side: the area shrinks into the room below the bar and
        // widens by as much, so that it still spans the screen.
        const float scale = std::min(1.0f, (units.y - BAR - UI::Theme::PADDING) / height);
        ui::Place(view, {0, 0.5f}, {1, 0.5f}, Vec2(0.5f), {0, (UI::Theme::PADDING - BAR) / 2},
                  {units.x * (1 / scale - 1), height});
        view.GetTransform().SetLocalScale(Vec3(scale, scale, 1));
    }
    view.AddComponent<UI::Image>().color = Color::Clear();  // takes the drags that miss the bubbles
    SceneObject& content = view.CreateChild("Content");
    ui::Place(content, {0, 0}, {0, 1}, {0, 1}, {0, -80}, {1000, -80});
    content.AddComponent<FavouriteItemsContainer>().contentDragged.Subscribe(
        &controller, &FavouritesScreenController::OnContentDragged);
    content.AddComponent<RectProvider>();
    content.AddComponent<UI::LayoutElement>();
    content.AddComponent<UI::ContentSizeFitter>().horizontalFit = UI::ContentSizeFitter::Fit::PreferredSize;
    auto& encapsulator = content.AddComponent<ContentEncapsulator>();
    // Room for the last bubble to grow when it is selected.
    encapsulator.padding = {controller.padding, controller.padding + bubbleSize * (controller.selectScale - 1) / 2, 0,
                            0};
    controller.contentEncapsulator = Ref(encapsulator);
    auto& scroll = view.AddComponent<UI::ScrollRect>();
    scroll.content = UI::RectOf(content);
    scroll.vertical = false;
    scroll.movementType = UI::ScrollRect::MovementType::Clamped;
    controller.scroller = Ref(scroll);
    controller.bubbleHolder = Ref(content);

    BuildDialog(screen, controller, tablet);
    BuildRemoveArea(screen, controller);  // over the darkener, where it lights up while the dialog asks
    BuildBubbleDisplay(screen, controller);

    // The display fades the bubbles, the close button and the bar with the title.
    BubbleDisplay& display = *controller.bubbleDisplay;
    display.gridScroller = Ref(view.AddComponent<UI::CanvasGroup>());
    display.closeButtonFavourites = Ref(top.FindDescendant("BackButton")->AddComponent<UI::CanvasGroup>());
    display.titleFavourites = Ref(top.AddComponent<UI::CanvasGroup>());
    return screen;
}

}  // namespace KIVO::App
