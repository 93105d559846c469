#include "app/like_button.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "engine/ui/pieces.h"

namespace KIVO::App {

using namespace UI::Theme;

namespace {

/// The banner's text starts right of its heart icon; with the right margin the two make the banner's extra width.
constexpr float BANNER_TEXT_LEFT = 220;
constexpr float BANNER_HEIGHT = 200;
/// How far above the button the flying heart ends, in canvas units.
constexpr float HEART_FLIGHT = 620;

/// A point to measure from, placed in `parent`'s rectangle.
SceneObject& Marker(SceneObject& parent, std::string name, Vec2 offset) {
    SceneObject& marker = parent.CreateChild(std::move(name));
    ui::Place(marker, Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), offset, Vec2(1));
    return marker;
}

}  // namespace

LikeButton& BuildLikeButton(SceneObject& screen, SceneObject& bar) {
    static_assert(BANNER_TEXT_LEFT < LikeButton::PRODUCT_INFO_EXTRA_WIDTH);
    auto piece = ui::IconButton(bar, "LikeButton", UI::Icon::FavoriteBorder, DANGER);
    SceneObject& button = piece.Object();
    auto& like = button.AddComponent<LikeButton>();
    piece.OnClick(&like, &LikeButton::OnFavouriteButtonPressed);
    like.heart = Ref(*button.FindDescendant("Icon")->GetComponent<UI::Label>());

    // The fill: a full heart over the button's own, which shrinks away as the flying one leaves.
    UI::Label& fill = ui::IconLabel(button, "LikeFill", UI::Icon::Favorite, ICON * 1.4f);
    fill.Object().SetActive(false);
    like.likeFill = Ref(fill.Object());
    like.heartStartPos = Ref(Marker(button, "HeartStart", {0, 0}));
    like.heartFinishPos = Ref(Marker(button, "HeartFinish", {0, HEART_FLIGHT}));
    // A swing to one side and back, so that the heart floats rather than shoots up; it ends under the finish.
    like.likeAnimationCurve.keys = {{0, 0, 0, 0.6f}, {0.45f, 0.16f, 0, 0}, {1, 0, -0.5f, 0}};

    // The banner grows from its centre; its mask keeps the icon and the text inside while it is narrow.
    UI::Image& banner = ui::Panel(screen, "LikedBanner", DANGER, CORNER * 1.5f);
    ui::Place(banner.Object(), {0.5f, 1}, {0.5f, 1}, {0.5f, 1}, {0, -PADDING * 2 - ICON_BUTTON}, {0, BANNER_HEIGHT});
    banner.Object().AddComponent<UI::Mask>().cornerRadius = CORNER * 1.5f;
    ui::Place(ui::IconLabel(banner.Object(), "Icon", UI::Icon::Favorite, 110).Object(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f},
              {PADDING + 20, 0}, {130, 130});
    UI::Label& text = ui::Text(banner.Object(), "LikedText", like.defaultProductInfoLikeText, "H3_White");
    text.options.vertical = VerticalAlign::Middle;
    ui::Place(text.Object(), {0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {BANNER_TEXT_LEFT, 0}, {0, BANNER_HEIGHT});
    banner.Object().SetActive(false);
    like.likedProductInfo = Ref(banner.Object());
    like.likedProductInfoText = Ref(text);

    UI::Label& flying = ui::IconLabel(screen, "FlyingHeart", UI::Icon::Favorite, ICON, DANGER);
    ui::Place(flying.Object(), Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 0}, Vec2(ICON));
    flying.Object().SetActive(false);
    like.heartAnimated = Ref(flying.Object());
    return like;
}

}  // namespace KIVO::App
