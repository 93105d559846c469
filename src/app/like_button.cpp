#include "app/like_button.h"

#include "app_support/analytics_tracking_manager.h"
#include "engine/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/theme.h"

namespace KIVO::App {

void LikeButton::SetProduct(ProductHeader product) {
    _product = std::move(product);
    ShowState();
}

bool LikeButton::IsLiked() const {
    return !_product.productNumber.empty() && DataManager::Current().IsFavourite(_product.productNumber);
}

void LikeButton::OnFavouriteButtonPressed() {
    if (_product.productNumber.empty() || !_acceptsTaps) return;
    DataManager& data = DataManager::Current();
    if (IsLiked()) {
        data.RemoveFavourite(_product.productNumber);
        _rise.Stop();
        ResetHeart();
    } else {
        data.AddFavourite(_product);
        _banner.Stop();
        _rise.Stop();
        _banner = StartRoutine(ShowBanner());
        _rise = StartRoutine(Rise());
    }
    if (const auto& analytics = AnalyticsTrackingManager::Instance())
        analytics->TrackCustomLikedProduct(_product.productNumber, static_cast<int>(data.Favourites().size()),
                                           IsLiked());
    ShowState();
}

void LikeButton::OnDisable() {
    if (banner) banner->SetActive(false);
    ResetHeart();
}

void LikeButton::ShowState() {
    if (!heart) return;
    const bool liked = IsLiked();
    heart->SetText(UI::IconText(liked ? UI::Icon::Favorite : UI::Icon::FavoriteBorder));
}

Routine LikeButton::ShowBanner() {
    if (!banner) co_return;
    banner->SetActive(true);
    co_await Seconds(BANNER_SECONDS);
    banner->SetActive(false);
}

void LikeButton::ResetHeart() {
    if (!flyingHeart) return;
    if (_heartRest) UI::RectOf(*flyingHeart).SetAnchoredPosition(*_heartRest);
    flyingHeart->GetTransform().SetLocalScale(Vec3(1));
    flyingHeart->SetActive(false);
}

Routine LikeButton::Rise() {
    if (!flyingHeart) co_return;
    UI::RectTransform& rect = UI::RectOf(*flyingHeart);
    // Where the heart rests is taken once, so that a rise that was cut short does not move the next one.
    if (!_heartRest) _heartRest = rect.AnchoredPosition();
    const Vec2 start = *_heartRest;
    rect.SetAnchoredPosition(start);
    flyingHeart->SetActive(true);
    for (float time = 0; time < RISE_SECONDS;) {
        co_await NextFrame();
        time += Time().deltaTime;
        const float t = std::min(time / RISE_SECONDS, 1.f);
        rect.SetAnchoredPosition(start + Vec2(0, RISE_HEIGHT * (1 - (1 - t) * (1 - t))));
        flyingHeart->GetTransform().SetLocalScale(Vec3(1 + 0.6f * t));
    }
    ResetHeart();
}

}  // namespace KIVO::App
