/*
 * Toggles a product in the favourites and plays the animation that goes with it. A like runs as a
 * chain in which each tween's completion starts the next step: a heart flies up, a banner with the
 * product name opens, stays, and closes again. The tweens of that chain share TweenKey, so they
 * can be stopped together, and likeAnimState records the stage reached, from which
 * StopLikeAnimation decides what an unlike has to undo. The liked state itself is not kept here
 * but read from DataManager.
 */
#include "app/like_button.h"

#include <algorithm>

#include "app/localization/text_helpers.h"
#include "app/localized_text.h"
#include "app_support/analytics_tracking_manager.h"
#include "app_support/audio_player.h"
#include "app_support/device_type_provider.h"
#include "engine/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/theme.h"

namespace KIVO::App {
namespace {

// The object must not be null, unlike in SetWidth; the tweens below are started only after the
// banner was checked.
float Width(const Ref<SceneObject>& object) {
    return UI::RectOf(*object).sizeDelta.x;
}

void SetWidth(const Ref<SceneObject>& object, float width) {
    if (object) UI::RectOf(*object).sizeDelta.x = width;
}

}  // namespace

// The instance id keeps the keys of several like buttons apart, so that stopping one does not stop
// another's animation.
TweenId LikeButton::TweenKey() const {
    return "LikeButton:" + std::to_string(Object().InstanceId());
}

void LikeButton::SetProduct(ProductHeader product) {
    _product = std::move(product);
    ShowState();
}

bool LikeButton::IsLiked() const {
    return !_product.productNumber.empty() && DataManager::Current().IsFavouriteProduct(_product.productNumber);
}

void LikeButton::OnFavouriteButtonPressed() {
    if (_product.productNumber.empty() || !_acceptsTaps) return;
    DataManager& data = DataManager::Current();
    // The state the tap leads to, taken before the store changes; the sound, the animation and the
    // analytics below all go by it.
    const bool liked = !IsLiked();
    if (liked) {
        // Passes the whole product, so that the favourites keep its name as well as its number.
        data.AddFavourite(_product);
    } else {
        data.FavouriteProduct(_product.productNumber, false);
    }
    // Reads the store again, so it has to follow the change above.
    ShowState();
    AudioPlayer* player = AudioPlayer::Instance();
    AudioResources* sounds = AudioResources::Instance();
    if (player && sounds) player->PlaySound(liked ? sounds->soundLike : sounds->soundUnlike);
    if (liked) {
        StartLikeAnimation();
    } else {
        StopLikeAnimation();
    }
    // The count is taken after the change: liking the first product reports 1 with true, unliking
    // it again 0 with false.
    if (const auto& analytics = AnalyticsTrackingManager::Instance())
        analytics->TrackCustomLikedProduct(_product.productNumber, data.GetFavouriteItemsCount(), liked);
}

// Stops the chain at whatever stage it is in and hides its parts. The tweens go first, or a
// completion could still show the banner again. The favourites are not touched.
void LikeButton::ResetLikeAnimation() {
    KillTweens(TweenKey());
    if (likedProductInfo) KillTweensOf(likedProductInfo.Get());
    likeAnimState = LikeAnimState::None;
    ShowAnimatedHeart(false);
    ShowHeartFill(false);
    ShowLikedProductInfo(false);
}

void LikeButton::OnDisable() {
    ResetLikeAnimation();
}

void LikeButton::StartLikeAnimation() {
    ShowHeartFill(true);
    // Has to come before the new tweens are made, since they carry the same key and would be
    // stopped with the old ones.
    KillTweens(TweenKey());
    if (likedProductInfo) KillTweensOf(likedProductInfo.Get());
    // A banner that a stopped tween left half open would stand still until the new heart arrives.
    ShowLikedProductInfo(false);
    if (!heartAnimated || !heartStartPos || !heartFinishPos) return;
    Transform& flying = heartAnimated->GetTransform();
    heartPos = heartStartPos->GetTransform().Position();
    flying.SetPosition(heartPos);
    ShowAnimatedHeart(true);
    // Unscaled like the tween's own clock (IgnoreTimeScale), so that the sideways swing keeps step
    // with the climb.
    likeAnimationStartTime = Time().unscaledTime;
    likeAnimState = LikeAnimState::HeartGoingUp;

    const float finishY = heartFinishPos->GetTransform().Position().y;
    // The tween moves only the height. Its setter reads the current position first, so the
    // sideways place that OnLikeAnimationUpdate gave the heart is kept.
    Tweens::To(
        heartAnimated.Get(), [&flying] { return flying.Position().y; },
        [this, &flying](float y) {
            heartPos = flying.Position();
            heartPos.y = y;
            flying.SetPosition(heartPos);
        },
        finishY, LIKE_ANIMATION_DURATION)
        .SetEase(easing)
        .SetId(TweenKey())
        .IgnoreTimeScale()
        .OnUpdate({this, &LikeButton::OnLikeAnimationUpdate})
        .OnComplete({this, &LikeButton::StartLikedProductInfoShowAnimation});
    StartHeartFillAnimation();
}

void LikeButton::OnLikeAnimationUpdate() {
    if (!heartAnimated || !heartStartPos || !heartFinishPos || LIKE_ANIMATION_DURATION <= 0) return;
    const float t = static_cast<float>(Time().unscaledTime - likeAnimationStartTime) / LIKE_ANIMATION_DURATION;
    // A curve without keys gives 0, which puts the heart straight below its finish point.
    const float c = likeAnimationCurve.keys.empty() ? 0 : likeAnimationCurve.Evaluate(t);
    const Vec3 start = heartStartPos->GetTransform().Position();
    const Vec3 finish = heartFinishPos->GetTransform().Position();
    // The swing is proportional to the height of the flight, so it looks alike on a phone and a tablet.
    heartPos = heartAnimated->GetTransform().Position();
    // With start height 1, finish height 5 and a curve value of 0.25, the heart is 4 * 0.25 = 1 to
    // the left of the finish; where the curve is 0 it is level with it.
    heartPos.x = finish.x - (finish.y - start.y) * c;
    heartAnimated->GetTransform().SetPosition(heartPos);
}

void LikeButton::StartHeartFillAnimation() {
    if (!likeFill) return;
    Transform& fill = likeFill->GetTransform();
    // Back to full size first, because a fill that was stopped midway, or has run to its end,
    // would otherwise start from that smaller scale.
    fill.SetLocalScale(Vec3(1));
    Tweens::Scale(fill, 0, LIKE_ANIMATION_DURATION).SetId(TweenKey());
}

void LikeButton::StartLikedProductInfoShowAnimation() {
    // Measured in one line first; only a text that proves too wide is laid out again with
    // wrapping.
    UpdateProductInfoText(false, 0);
    UpdateFavouritesListButton();
    ShowLikedProductInfo(true);
    likeAnimState = LikeAnimState::ProductInfoShow;
    ShowAnimatedHeart(false);
    if (!likedProductInfo) return;
    // The tween reads its start from the banner's current width, so this makes it open from
    // nothing.
    SetWidth(likedProductInfo, 0);
    likedProductInfoWidth = TextBoundsWidth() + PRODUCT_INFO_EXTRA_WIDTH;
    const float wrapWidth = DeviceTypeProvider::IsTablet() ? TABLET_WRAP_WIDTH : PHONE_WRAP_WIDTH;
    // The extra width counts towards the limit. If it were 40 and the limit 500, a text of 450
    // would stay on one line with a banner of 490, while one of 480 would need 520 and be wrapped.
    // Measuring again then fits the banner to the widest wrapped line.
    if (likedProductInfoWidth > wrapWidth) {
        UpdateProductInfoText(true, wrapWidth);
        likedProductInfoWidth = TextBoundsWidth() + PRODUCT_INFO_EXTRA_WIDTH;
    }
    KillTweensOf(likedProductInfo.Get());
    Ref<SceneObject> banner = likedProductInfo;
    Tweens::To(
        banner.Get(), [banner] { return Width(banner); }, [banner](float width) { SetWidth(banner, width); },
        likedProductInfoWidth, LIKED_PRODUCTINFO_ANIM_DURATION)
        .SetId(TweenKey())
        .OnComplete({this, &LikeButton::StartLikedProductInfoHideAnimationDelayed});
}

// likeAnimState stays at ProductInfoShow while the banner waits and changes only when the closing
// starts, so an unlike during the wait still closes the banner at once.
void LikeButton::StartLikedProductInfoHideAnimationDelayed() {
    if (!likedProductInfo) return;
    Ref<SceneObject> banner = likedProductInfo;
    Tweens::To(
        banner.Get(), [banner] { return Width(banner); }, [banner](float width) { SetWidth(banner, width); }, 0.f,
        LIKED_PRODUCTINFO_ANIM_DURATION)
        .SetDelay(LIKED_PRODUCTINFO_STAY_ANIM_DURATION)
        .SetId(TweenKey())
        .OnStart({this, [this] { likeAnimState = LikeAnimState::ProductInfoHide; }})
        .OnComplete({this, &LikeButton::OnLikeAnimationCompleted});
}

void LikeButton::StartLikedProductInfoHideAnimation() {
    likeAnimState = LikeAnimState::ProductInfoHide;
    if (!likedProductInfo) {
        OnLikeAnimationCompleted();
        return;
    }
    // The opening and the delayed closing give way, so that the banner closes at once and only once.
    KillTweensOf(likedProductInfo.Get());
    Ref<SceneObject> banner = likedProductInfo;
    // Starts from the width the banner has now: one that is half open closes from there without
    // jumping to full width.
    Tweens::To(
        banner.Get(), [banner] { return Width(banner); }, [banner](float width) { SetWidth(banner, width); }, 0.f,
        LIKED_PRODUCTINFO_ANIM_DURATION)
        .SetId(TweenKey())
        .OnComplete({this, &LikeButton::OnLikeAnimationCompleted});
}

void LikeButton::OnLikeAnimationCompleted() {
    likeAnimState = LikeAnimState::None;
    ShowLikedProductInfo(false);  // it is 0 wide by now; hidden, its icon cannot stand out of it
    UpdateFavouritesListButton();
}

void LikeButton::StopLikeAnimation() {
    ShowAnimatedHeart(false);
    // The favourites-list button is not updated on this path until the banner has closed, in
    // OnLikeAnimationCompleted. A banner that is already closing is left to finish.
    if (likeAnimState == LikeAnimState::ProductInfoShow) {
        StartLikedProductInfoHideAnimation();
        return;
    }
    if (likeAnimState == LikeAnimState::HeartGoingUp) {
        // The heart is gone, so its arrival must not open the banner for a product no longer liked.
        KillTweens(TweenKey());
        ShowHeartFill(false);
        likeAnimState = LikeAnimState::None;
    }
    UpdateFavouritesListButton();
}

void LikeButton::UpdateProductInfoText(bool useWordWrapping, float wrapWidth) {
    if (!likedProductInfoText) return;
    UI::Label& label = *likedProductInfoText;
    label.options.wrap = useWordWrapping;
    // Escaped below, so that characters in a name that look like markup are shown as they are.
    const std::string name = _product.name.empty() ? defaultProductInfoLikeText : _product.name;
    // Product names carry direction marks; the banner lays its text out by its own direction rule.
    label.SetText(EscapeRichText(TextHelpers::StripDirectionalCharacters(name)));
    // In Arabic and Hebrew the banner reads from the right, its Latin runs in reading order, as the app's labels do.
    TextHelpers::BidirectionalText(AppLocale(), label);
    UI::RectTransform& rect = UI::RectOf(label.Object());
    // Unwrapped, the rectangle takes the text's own width, so that the text sits where the banner's margins say.
    const float width = useWordWrapping ? wrapWidth : label.PreferredSize(0).value_or(Vec2(0)).x;
    rect.SetSize(UI::Axis::Horizontal, width);
}

// Takes the widest laid-out line, not the label's rectangle: lines of 120, 180 and 90 give 180.
// Without a label or lines it is 0.
float LikeButton::TextBoundsWidth() const {
    if (!likedProductInfoText) return 0;
    float width = 0;
    for (const TextLayout::Line& line : likedProductInfoText->Layout().Lines())
        width = std::max(width, line.rect.width);
    return width;
}

// The list can be opened only while it has an entry. After a like this runs when the heart
// arrives, not at the tap.
void LikeButton::UpdateFavouritesListButton() {
    EnableFavouritesListButton(DataManager::Current().GetFavouriteItemsCount() > 0);
}

void LikeButton::EnableFavouritesListButton(bool enable) {
    if (buttonFavouritesList) buttonFavouritesList->SetInteractable(enable);
}

void LikeButton::ShowAnimatedHeart(bool show) {
    if (heartAnimated) heartAnimated->SetActive(show);
}

void LikeButton::ShowHeartFill(bool show) {
    if (likeFill) likeFill->SetActive(show);
}

void LikeButton::ShowLikedProductInfo(bool show) {
    if (likedProductInfo) likedProductInfo->SetActive(show);
}

void LikeButton::StartUnlikeAnimation() {
    StartHeartEmptyAnimation();
}

// The reverse of StartHeartFillAnimation: the fill grows from nothing to full size, and only then
// does the icon change to the outline. Without a fill the end state is set at once.
void LikeButton::StartHeartEmptyAnimation() {
    if (!likeFill) {
        OnUnlikeAnimationCompleted();
        return;
    }
    ShowHeartFill(true);
    Transform& fill = likeFill->GetTransform();
    fill.SetLocalScale(Vec3(0));
    Tweens::Scale(fill, 1, LIKE_ANIMATION_DURATION).OnComplete({this, &LikeButton::OnUnlikeAnimationCompleted});
}

void LikeButton::OnUnlikeAnimationCompleted() {
    if (heart) heart->SetText(UI::IconText(UI::Icon::FavoriteBorder));
    ShowHeartFill(false);
}

// Shows the stored state without animation; a button with no product number counts as not liked.
void LikeButton::ShowState() {
    if (!heart) return;
    heart->SetText(UI::IconText(IsLiked() ? UI::Icon::Favorite : UI::Icon::FavoriteBorder));
}

}  // namespace KIVO::App
