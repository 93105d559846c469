#include "app/app_texts.h"
#include "app/building_model.h"
#include "app/like_button.h"
#include "app/screens/product_screen_controller.h"
#include "app/screens/screen_layouts.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/layout.h"
#include "engine/ui/pieces.h"

namespace KIVO::App {

using namespace UI::Theme;

SceneObject& BuildProductScreen(StateManager& states, SceneObject& modelHolder) {
    const AppTexts& texts = AppTexts::Current();
    SceneObject& screen = ui::Screen("ProductScreen", Color::Clear(), 10);
    auto& controller = screen.AddComponent<ProductScreenController>();
    controller.stateManager = Ref(states);
    controller.animationHolder = Ref(modelHolder);
    controller.model = Ref(modelHolder.AddComponent<BuildingModel>());

    // Along the top: back, and the product's name on a pill.
    SceneObject& top = screen.CreateChild("TopBar");
    ui::Place(top, {0, 1}, {1, 1}, {0.5f, 1}, {0, -PADDING}, {-2 * PADDING, ICON_BUTTON});
    ui::Place(ui::IconButton(top, "BackButton", UI::Icon::Back, SECONDARY)
                  .OnClick(&controller, &ProductScreenController::OnBackButtonPressed)
                  .Object(),
              {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, Vec2(ICON_BUTTON));
    UI::Image& pill = ui::Panel(top, "NamePill", SURFACE, ICON_BUTTON / 2);
    ui::Fill(pill.Object()).Stretch(ICON_BUTTON + SPACING, 0, 0, 0);
    UI::Label& name = ui::Text(pill.Object(), "ProductName", "", "H5_AutoSize");
    name.options.horizontal = HorizontalAlign::Center;
    name.options.vertical = VerticalAlign::Middle;
    name.options.wrap = false;
    ui::Fill(name.Object(), PADDING / 2);
    controller.textProduct = Ref(name);

    // The liked-product banner, and the heart that rises from the like button.
    UI::Image& banner = ui::Panel(screen, "LikedBanner", DANGER, CORNER * 1.5f);
    ui::Place(banner.Object(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -PADDING * 2 - ICON_BUTTON}, {-2 * PADDING, 200});
    ui::Place(ui::IconLabel(banner.Object(), "Icon", UI::Icon::Favorite, 110).Object(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f},
              {PADDING, 0}, {130, 130});
    UI::Label& liked = ui::Text(banner.Object(), "LikedText", texts.Get("Product/Liked"), "H3_White");
    liked.options.vertical = VerticalAlign::Middle;
    ui::Fill(liked.Object()).Stretch(PADDING + 130 + SPACING, 0, PADDING, 0);
    banner.Object().SetActive(false);

    UI::Image& coming = ui::Panel(screen, "ComingSoon", SURFACE, CORNER * 1.5f);
    ui::Place(coming.Object(), {0, 0.55f}, {1, 0.55f}, Vec2(0.5f), {0, 0}, {-3 * PADDING, 520});
    UI::Image& badge = ui::Panel(coming.Object(), "Badge", ACCENT, 100);
    ui::Place(badge.Object(), {0.5f, 1}, {0.5f, 1}, Vec2(0.5f), {0, -150}, {200, 200});
    ui::Place(ui::IconLabel(badge.Object(), "Icon", UI::Icon::Star, 120).Object(), Vec2(0.5f), Vec2(0.5f), Vec2(0.5f),
              {0, 0}, {160, 160});
    UI::Label& soon = ui::Text(coming.Object(), "Message", texts.Get("Product/ComingSoon"), "H4");
    soon.options.horizontal = HorizontalAlign::Center;
    ui::Place(soon.Object(), {0, 1}, {1, 1}, {0.5f, 1}, {0, -280}, {-2 * PADDING, 200});
    controller.comingSoon = Ref(coming.Object());

    SceneObject& bar = ui::BottomBar(screen);
    controller.previousButton =
        Ref(ui::IconButton(bar, "PreviousButton", UI::Icon::ChevronLeft, SECONDARY)
                .OnClick(&controller, &ProductScreenController::OnPreviousAnimationButtonPressed)
                .Button());
    auto likePiece = ui::IconButton(bar, "LikeButton", UI::Icon::FavoriteBorder, DANGER);
    auto& like = likePiece.Object().AddComponent<LikeButton>();
    likePiece.OnClick(&like, &LikeButton::OnFavouriteButtonPressed);
    like.heart = Ref(*likePiece.Object().FindDescendant("Icon")->GetComponent<UI::Label>());
    like.banner = Ref(banner.Object());
    UI::Label& flying = ui::IconLabel(bar, "FlyingHeart", UI::Icon::Favorite, ICON, DANGER);
    flying.Object().AddComponent<UI::LayoutElement>().ignoreLayout = true;
    ui::Place(flying.Object(), {0.5f, 1}, {0.5f, 1}, Vec2(0.5f), {0, 0}, Vec2(ICON));
    flying.Object().SetActive(false);
    like.flyingHeart = Ref(flying.Object());
    controller.likeButton = Ref(like);
    controller.nextButton = Ref(ui::IconButton(bar, "NextButton", UI::Icon::ChevronRight, SECONDARY)
                                    .OnClick(&controller, &ProductScreenController::OnNextAnimationButtonPressed)
                                    .Button());
    ui::IconButton(bar, "FavouritesButton", UI::Icon::List, PURPLE)
        .OnClick(&controller, &ProductScreenController::OnFavouritesButtonPressed);
    return screen;
}

}  // namespace KIVO::App
