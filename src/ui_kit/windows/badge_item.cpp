/*
 * Fills one badge in two steps: SetData stores the reward, blanks the badge and requests the icon
 * from the sprite cache, and DisplayData draws from the stored members once that request calls
 * back. ShowDetails passes on the same stored reward and sprite, so the sprite it hands over is
 * null until an icon has arrived.
 */
#include "ui_kit/windows/badge_item.h"

#include "base/log.h"
#include "community/rewards/user_rewards_service.h"
#include "core/root/kivo_root.h"
#include "core/utilities/sprite_cache.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace KIVO::Core {

void BadgeItem::SetData(const RewardModel& reward, ShowDetailsAction showDetailsAction) {
    _reward = reward;
    _showDetailsAction = std::move(showDetailsAction);
    _sprite = nullptr;
    _titleText->SetText("");
    _badgeImage->Object().SetActive(false);
    // The lambda's copy equals the member until the next SetData raises it: a request made at 1
    // fails the test below once a second call has moved the count to 2.
    const int generation = ++_generation;
    _iconAddress = UserRewardsService::_basePath +
                   (reward.rewarded ? reward.rewardData.iconUrl : reward.rewardData.inactiveIconUrl);
    try {
        KivoRoot::Instance()
            ->GetSpriteCache()
            .GetCachedSprite(_iconAddress)
            .Then(Owner(this), [this, generation](const std::shared_ptr<Sprite>& sprite) {
                if (generation != _generation) return;
                _sprite = sprite;
                DisplayData();
            });
    } catch (const std::exception& error) {
        Log::Error(std::string("Exception : ") + error.what());
    }
}

void BadgeItem::DisplayData() {
    _titleText->SetText(_reward.rewardData.title);
    _titleText->options.color = _reward.rewarded ? COLOR_ENABLED : COLOR_DISABLED;
    _badgeImage->Object().SetActive(true);
    _badgeImage->preserveAspect = true;
    _badgeImage->sprite = _sprite;
    // Without a picture the image stays in its place but draws nothing, rather than a white square.
    _badgeImage->color = _sprite ? Color::White() : Color::White().WithAlpha(0);
}

void BadgeItem::ShowDetails() {
    if (_showDetailsAction) _showDetailsAction(_reward, _sprite);
}

}  // namespace KIVO::Core
