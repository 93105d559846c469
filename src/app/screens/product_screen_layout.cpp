/*
 * Assembles the product screen's objects and wires them to a controller, to the gestures and to
 * the animation displayer from the pipeline. The controller gets what it shows, hides or drives
 * itself, while the loading bar and the network sign go to the displayer alone. The coming-soon
 * card goes to both, so either can switch it. The buttons call the controller's handlers, and what
 * is visible in which mode is decided there and not here.
 */
#include "animation/animation_displayer.h"
#include "animation/viewer_gestures.h"
#include "app/catalog_pipeline.h"
#include "app/like_button.h"
#include "app/localized_text.h"
#include "app/screens/product_screen_controller.h"
#include "app/screens/screen_layouts.h"
#include "app_support/loading_indicator.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/pieces.h"

namespace KIVO::App {

using namespace UI::Theme;

SceneObject& BuildProductScreen(StateManager& states, const CatalogPipeline& pipeline, SceneObject& camera) {
    // The clear background lets the camera view or the models show through; the order of 10 keeps
    // the screen under the network banners, which use 500.
    SceneObject& screen = AppScreen("ProductScreen", Color::Clear(), 10);
    auto& controller = screen.AddComponent<ProductScreenController>();
    controller.stateManager = Ref(states);
    controller.animSystem = pipeline.animationSystem;
    controller.remoteDataService = pipeline.remoteDataService;
    controller.arCamera = pipeline.arCamera;
    controller.trackingManager = pipeline.trackingManager;
    controller.animationDisplayer = pipeline.animationDisplayer;
    controller.animationHolder = pipeline.animationHolder;

    // The free viewer's gestures: a vertical swipe lifts the view, a horizontal one spins, a pinch zooms.
    auto& riser = screen.AddComponent<Animation::Riser>();
    riser.camera = camera.GetTransform();
    riser.target = pipeline.animationTarget;
    riser.animationCarousel = pipeline.animationCarousel->GetTransform();
    auto& spinner = screen.AddComponent<Animation::Spinner>();
    spinner.animationOrigin = pipeline.animationTarget;
    auto& zoomer = screen.AddComponent<Animation::Zoomer>();
    zoomer.animationOrigin = pipeline.animationTarget;
    for (Component* gesture :
         {static_cast<Component*>(&riser), static_cast<Component*>(&spinner), static_cast<Component*>(&zoomer)}) {
        // The gestures start disabled; the controller's OnEnable switches them on in free mode
        // only, so that swipes do not move a model that stands on the page.
        gesture->SetEnabled(false);
    }
    controller.riser = riser;
    controller.spinner = spinner;
    controller.zoomer = zoomer;

    // Along the top: back, and the product's name on a pill.
    SceneObject& top = screen.CreateChild("TopBar");
    // Stretched from side to side, so the negative width is an inset: PADDING is left free at
    // either end.
    ui::Place(top, {0, 1}, {1, 1}, {0.5f, 1}, {0, -PADDING}, {-2 * PADDING, ICON_BUTTON});
    ui::Place(ui::IconButton(top, "BackButton", UI::Icon::Back, SECONDARY)
                  .OnClick(&controller, &ProductScreenController::OnBackButtonPressed)
                  .Object(),
              {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, Vec2(ICON_BUTTON));
    UI::Image& pill = ui::Panel(top, "NamePill", SURFACE, ICON_BUTTON / 2);
    // The left inset keeps the back button's square and a gap clear of the pill.
    ui::Fill(pill.Object()).Stretch(ICON_BUTTON + SPACING, 0, 0, 0);
    // The label must stay a direct child of the pill: the controller hides the pill through the
    // label's parent when the list is empty.
    UI::Label& name = ui::Text(pill.Object(), "ProductName", "", "H5_AutoSize");
    name.options.horizontal = HorizontalAlign::Center;
    name.options.vertical = VerticalAlign::Middle;
    name.options.wrap = false;
    ui::Fill(name.Object(), PADDING / 2);
    controller.textProduct = Ref(name);

    UI::Image& coming = ui::Panel(screen, "ComingSoon", SURFACE, CORNER * 1.5f);
    ui::Place(coming.Object(), {0, 0.55f}, {1, 0.55f}, Vec2(0.5f), {0, 0}, {-3 * PADDING, 520});
    UI::Image& badge = ui::Panel(coming.Object(), "Badge", ACCENT, 100);
    // The badge's centre lies 150 below the card's top edge, so with its size of 200 it reaches
    // from 50 to 250; the message begins at 280 and ends at 480 of the card's 520.
    ui::Place(badge.Object(), {0.5f, 1}, {0.5f, 1}, Vec2(0.5f), {0, -150}, {200, 200});
    ui::Place(ui::IconLabel(badge.Object(), "Icon", UI::Icon::Star, 120).Object(), Vec2(0.5f), Vec2(0.5f), Vec2(0.5f),
              {0, 0}, {160, 160});
    UI::Label& soon = LocalizedText(coming.Object(), "Message", "Product/ComingSoon", Extensions::TextStyle::H4);
    soon.options.horizontal = HorizontalAlign::Center;
    ui::Place(soon.Object(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -280}, {-2 * PADDING, 200});
    controller.comingSoon = Ref(coming.Object());
    pipeline.animationDisplayer->comingSoonAnimation = Ref(coming.Object());

    // While a model downloads: a bar that fills; when it cannot come, a sign that the network is missing.
    UI::Image& loadingCard = ui::Panel(screen, "ModelLoading", SURFACE, CORNER);
    ui::Place(loadingCard.Object(), {0.5f, 0.5f}, {0.5f, 0.5f}, Vec2(0.5f), {0, 0}, {520, 120});
    UI::Image& track = ui::Panel(loadingCard.Object(), "Track", TRACK, 20, false);
    ui::Fill(track.Object(), PADDING * 0.8f);
    UI::Image& fill = track.Object().CreateChild("Fill").AddComponent<UI::Image>();
    ui::Fill(fill.Object());
    fill.color = SUCCESS;
    // A filled image shows the share that fillAmount gives, here none yet; the LoadingIndicator
    // gets this image to drive.
    fill.type = UI::Image::Type::Filled;
    fill.fillAmount = 0;
    // The card lies in the middle of the screen, where swipes may start; without raycasts they
    // pass through it.
    fill.raycastTarget = track.raycastTarget = loadingCard.raycastTarget = false;
    auto& loading = loadingCard.Object().AddComponent<LoadingIndicator>();
    loading.progressFill = Ref(fill);
    loadingCard.Object().SetActive(false);
    pipeline.animationDisplayer->loadingIndicator = loading;
    UI::Image& offline = ui::Panel(screen, "ModelNetworkError", SURFACE, 100);
    // Shares the centre of the screen with the loading card, and like it starts hidden.
    ui::Place(offline.Object(), {0.5f, 0.5f}, {0.5f, 0.5f}, Vec2(0.5f), {0, 0}, {200, 200});
    ui::Place(ui::IconLabel(offline.Object(), "Icon", UI::Icon::WifiOff, 120, SECONDARY).Object(), Vec2(0.5f),
              Vec2(0.5f), Vec2(0.5f), {0, 0}, {160, 160});
    offline.Object().SetActive(false);
    pipeline.animationDisplayer->networkErrorIcon = Ref(offline.Object());

    SceneObject& bar = ui::BottomBar(screen);
    controller.previousButton =
        Ref(ui::IconButton(bar, "PreviousButton", UI::Icon::ChevronLeft, SECONDARY)
                .OnClick(&controller, &ProductScreenController::OnPreviousAnimationButtonPressed)
                .Button());
    LikeButton& like = BuildLikeButton(screen, bar);
    controller.buttonLike = Ref(like);
    controller.nextButton = Ref(ui::IconButton(bar, "NextButton", UI::Icon::ChevronRight, SECONDARY)
                                    .OnClick(&controller, &ProductScreenController::OnNextAnimationButtonPressed)
                                    .Button());
    controller.buttonFavouritesList = Ref(ui::IconButton(bar, "FavouritesButton", UI::Icon::List, PURPLE)
                                              .OnClick(&controller, &ProductScreenController::OnFavouritesButtonPressed)
                                              .Button());
    // Assigned only now because the favourites button is created after the like button; the like
    // button and the controller then hold the same button.
    like.buttonFavouritesList = controller.buttonFavouritesList;
    // The whole object is kept rather than the button, as UpdateUI hides it in camera mode. It
    // calls the same handler that back leads to in free mode.
    controller.buttonThemes = Ref(ui::IconButton(bar, "ThemesButton", UI::Icon::Grid, PURPLE)
                                      .OnClick(&controller, &ProductScreenController::OnBackToThemesButtonPressed)
                                      .Object());
    return screen;
}

}  // namespace KIVO::App
