#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "community/rewards/reward_models.h"
#include "core/utilities/object_pool.h"
#include "ui_kit/ui_stackable_element.h"

namespace KIVO {
struct Sprite;
}
namespace KIVO::UI {
class HorizontalLayoutGroup;
class Image;
class Label;
}  // namespace KIVO::UI

namespace KIVO::Core {

class BadgeItem;
class Brickloader;
class BrickloaderManager;
class IUserRewardsService;

/// The badges tab of the login window: every badge of this app's experience, held or not, then, after a separator,
/// the badges the user holds in other experiences, laid out in rows.
class BadgesFragment final : public UiFragment {
public:
    static constexpr int HORIZONTAL_GROUP_SIZE_PORTRAIT = 3;
    static constexpr int HORIZONTAL_GROUP_SIZE_LANDSCAPE = 5;

    void Open() override;
    void Reset();
    void GetRewardsAndPopulate();
    void ArrangeBadges();
    /// Every badge's details action. The details panel is not filled: a badge's tap does nothing yet.
    void ShowDetails(const RewardModel& data, std::shared_ptr<Sprite> spr);
    void CloseDetailsContent();

    const std::vector<Ref<BadgeItem>>& CurrentExperienceBadges() const { return _currentExperienceBadges; }
    const std::vector<Ref<BadgeItem>>& OtherBadges() const { return _otherBadges; }
    const std::vector<Ref<UI::HorizontalLayoutGroup>>& ActiveRows() const { return _activeHorizontalGroups; }
    bool Loading() const { return _initiated; }

    /// Set by the template.
    std::string _badgeTemplate, _rowTemplate;
    Ref<SceneObject> _noRewardsContent, _experienceContentParent, _badgesSeparator, _detailsContent,
        _unusedBadgesParent;
    Ref<UI::Image> _badgeImage;
    Ref<UI::Label> _badgeTitle, _badgeUnlockText, _badgeDescriptonText;

protected:
    void Awake() override;

private:
    void Populate(const std::optional<RewardsResponse>& reply);
    /// Puts `badges` into rows of `perRow`, starting a new row.
    void LayOut(const std::vector<Ref<BadgeItem>>& badges, int perRow);
    void HideLoader();

    std::shared_ptr<IUserRewardsService> _rewardsService;
    std::optional<Utilities::ObjectPool<BadgeItem>> _badgePool;
    std::optional<Utilities::ObjectPool<UI::HorizontalLayoutGroup>> _horizontalGroupPool;
    std::vector<Ref<BadgeItem>> _currentExperienceBadges, _otherBadges;
    std::vector<Ref<UI::HorizontalLayoutGroup>> _activeHorizontalGroups;
    Ref<BrickloaderManager> _brickLoaderManager;
    Ref<Brickloader> _loadingScreen;
    bool _initiated = false;
};

}  // namespace KIVO::Core
