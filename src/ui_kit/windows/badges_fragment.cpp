/*
 * Loads the user's rewards and shows them as pooled badges in pooled rows. Open clears the old
 * layout with Reset and starts GetRewardsAndPopulate, whose reply goes to Populate; that sorts the
 * rewards into two lists, and ArrangeBadges turns each list into rows through LayOut. The loader
 * stays up from the request until its Finally step. Awake has to run first, since it creates both
 * pools and fetches the rewards service.
 */
#include "ui_kit/windows/badges_fragment.h"

#include "base/log.h"
#include "community/common/community_client.h"
#include "community/rewards/user_rewards_service.h"
#include "core/localization/localization_manager.h"
#include "core/root/kivo_root.h"
#include "engine/host/host.h"
#include "engine/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/templates.h"
#include "engine/ui/layout.h"
#include "ui_kit/controls/brickloader.h"
#include "ui_kit/windows/badge_item.h"

namespace KIVO::Core {
namespace {

/// The service puts the locale into its paths, so it gets the locale's code ("en-US"), not its display name.
std::string RewardsLocale() {
    const auto& localization = LocalizationManager::Instance();
    return localization ? localization->CurrentLocale().SiteCoreLocale() : "en-US";
}

std::string CurrentExperience() {
    const auto& root = KivoRoot::Instance();
    return root && root->configurationManager ? Community::Experience(*root->configurationManager) : "";
}

}  // namespace

void BadgesFragment::Awake() {
    KivoRoot& root = *KivoRoot::Instance();
    _rewardsService = root.rewardsService;
    _brickLoaderManager = root.brickloaderManager;
    _badgePool.emplace(Resources().Load<Template>(_badgeTemplate), &_unusedBadgesParent->GetTransform(), 1);
    _horizontalGroupPool.emplace(Resources().Load<Template>(_rowTemplate), &_experienceContentParent->GetTransform(),
                                 1);
    _badgesSeparator->SetActive(false);
}

void BadgesFragment::Open() {
    UiFragment::Open();
    Reset();
    _detailsContent->SetActive(false);
    // The flag is true only while a request runs, so reopening the tab during a load waits for
    // that reply instead of asking twice. Once the load has ended, each opening asks again.
    if (!_initiated) GetRewardsAndPopulate();
}

// Badges are switched off and moved out of their rows before the rows are switched off, so a row
// that is used again does not bring old badges back with it. The `false` passed to SetParent gives
// up the old world position.
void BadgesFragment::Reset() {
    for (auto* list : {&_currentExperienceBadges, &_otherBadges}) {
        for (const Ref<BadgeItem>& badge : *list) {
            if (!badge) continue;
            badge->Object().SetActive(false);
            badge->GetTransform().SetParent(&_unusedBadgesParent->GetTransform(), false);
        }
        list->clear();
    }
    for (const auto& row : _activeHorizontalGroups) {
        if (row) row->Object().SetActive(false);
    }
    _activeHorizontalGroups.clear();
    _experienceContentParent->SetActive(false);
}

void BadgesFragment::GetRewardsAndPopulate() {
    if (!_rewardsService) return;
    // Put away the loader of an earlier load before its reference is overwritten; otherwise
    // nothing here could hide it any more.
    HideLoader();
    if (_brickLoaderManager) {
        _loadingScreen = _brickLoaderManager->BrickLoaderPool().GetFirstAvailable();
        if (_loadingScreen) _loadingScreen->Show(GetTransform());
    }
    _initiated = true;
    _rewardsService->GetRewards(RewardsLocale(), "")
        .Then(Owner(this), [this](const std::optional<RewardsResponse>& reply) { Populate(reply); })
        .Catch(Owner(this),
               [this](const std::exception& error) {
                   _noRewardsContent->SetActive(true);
                   _detailsContent->SetActive(false);
                   _experienceContentParent->SetActive(false);
                   Log::Error(std::string("Failed to retrieve user rewards : ") + error.what());
               })
        .Finally(Owner(this), [this] {
            HideLoader();
            _initiated = false;
        });
}

void BadgesFragment::HideLoader() {
    if (_loadingScreen) _loadingScreen->Object().SetActive(false);
    _loadingScreen = nullptr;
}

void BadgesFragment::Populate(const std::optional<RewardsResponse>& reply) {
    // A missing reply, a reply without data and an empty list all end the same way, with the "no
    // rewards" content shown and no badge taken from the pool.
    if (!reply || !reply->data || reply->data->empty()) {
        _noRewardsContent->SetActive(true);
        _detailsContent->SetActive(false);
        return;
    }
    _noRewardsContent->SetActive(false);
    _detailsContent->SetActive(false);
    _experienceContentParent->SetActive(true);
    const std::string experience = CurrentExperience();
    // The badge keeps this function for as long as it holds the reward, so it checks that the
    // fragment is alive before using `this`.
    const auto details = [owner = Owner(this), this](const RewardModel& data, std::shared_ptr<Sprite> sprite) {
        if (owner.IsAlive()) ShowDetails(data, std::move(sprite));
    };
    const auto add = [&](const RewardModel& reward, std::vector<Ref<BadgeItem>>& list) {
        BadgeItem* badge = _badgePool->GetFirstAvailable();
        if (!badge) return;
        badge->Object().SetActive(true);
        badge->SetData(reward, details);
        list.emplace_back(badge);
    };
    // These pointers refer to elements of the reply, so they may be used only inside this call.
    // SetData copies the reward into the badge, which is why nothing needs the reply afterwards.
    std::vector<const RewardModel*> others;
    for (const RewardModel& reward : *reply->data) {
        if (reward.experience == experience) {
            add(reward, _currentExperienceBadges);
        } else if (reward.rewarded) {
            others.push_back(&reward);
        }
    }
    for (const RewardModel* reward : others) add(*reward, _otherBadges);
    ArrangeBadges();
}

// Vertical order comes from the order of calls: each new row is moved to the end, then the
// separator, then the rows of the second group. Laying out the second list before moving the
// separator would leave the separator below both groups.
void BadgesFragment::ArrangeBadges() {
    _activeHorizontalGroups.clear();
    const int perRow = CurrentHost().Screen().orientation == ScreenOrientation::Portrait
                           ? HORIZONTAL_GROUP_SIZE_PORTRAIT
                           : HORIZONTAL_GROUP_SIZE_LANDSCAPE;
    LayOut(_currentExperienceBadges, perRow);
    // Only between two groups: a later load with one group hides it again.
    const bool both = !_currentExperienceBadges.empty() && !_otherBadges.empty();
    _badgesSeparator->SetActive(both);
    if (both) _badgesSeparator->GetTransform().SetAsLastSibling();
    LayOut(_otherBadges, perRow);
}

void BadgesFragment::LayOut(const std::vector<Ref<BadgeItem>>& badges, int perRow) {
    UI::HorizontalLayoutGroup* row = nullptr;
    int inRow = 0;
    for (const Ref<BadgeItem>& badge : badges) {
        if (!badge) continue;
        // A row is taken only when a badge needs one, so an empty list makes no rows. With seven
        // badges and three per row, the rows hold 3, 3 and 1.
        if (!row || inRow == perRow) {
            row = _horizontalGroupPool->GetFirstAvailable();
            if (!row) return;
            row->Object().SetActive(true);
            row->GetTransform().SetAsLastSibling();
            _activeHorizontalGroups.emplace_back(row);
            inRow = 0;
        }
        badge->GetTransform().SetParent(&row->GetTransform(), false);
        badge->GetTransform().SetAsLastSibling();
        ++inRow;
    }
}

void BadgesFragment::ShowDetails(const RewardModel&, std::shared_ptr<Sprite>) {}

// The early return matters: without it, a call with no details open would reveal the badge area
// even when Reset or a failed load had hidden it.
void BadgesFragment::CloseDetailsContent() {
    if (!_detailsContent->ActiveSelf()) return;
    _detailsContent->SetActive(false);
    _experienceContentParent->SetActive(true);
}

}  // namespace KIVO::Core
