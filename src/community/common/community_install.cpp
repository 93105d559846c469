/*
 * Fills in three of the root object's creation steps with lambdas that construct the community
 * services before and after the work a step already had. Nothing is constructed during
 * installation: the lambdas run later, when the root executes its steps, and take what they need
 * from the root they are handed. Each one checks the account, session or profile pointer it is
 * about to dereference and leaves its service unset when that is null. The network and
 * configuration managers must already be set by then.
 */
#include "community/common/community_install.h"

#include "community/avatar_inventory/avatar_inventory_service.h"
#include "community/code_sharing/truvo_service.h"
#include "community/common/account_bridge.h"
#include "community/friends/friends_list_service.h"
#include "community/gallery/gallery_service.h"
#include "community/leaderboard/leaderboard_service.h"
#include "community/proximity/proximity_service.h"
#include "community/rewards/user_rewards_service.h"
#include "core/root/kivo_root.h"

namespace KIVO::Community {

namespace {

/// Runs `before`, then what the step did already, then `after`.
void Around(std::function<void(KivoRoot&)>& step, std::function<void(KivoRoot&)> before,
            std::function<void(KivoRoot&)> after) {
    // The init-capture copies the old step before the assignment replaces it, so the new function
    // calls the old one and not itself. Calls nest: Around(a, b) followed by Around(c, d) on one
    // step runs c, a, the original work, b, d.
    step = [previous = step, before = std::move(before), after = std::move(after)](KivoRoot& root) {
        if (before) before(root);
        if (previous) previous(root);
        if (after) after(root);
    };
}

}  // namespace

void InstallCommunityServices(const CommunitySettings& settings) {
    KivoRoot::Steps& steps = KivoRoot::InstallSteps();
    // The friends list, the leaderboard and the gallery, in this order.
    Around(
        steps.friendsLeaderboardsGallery,
        [settings](KivoRoot& root) {
            // This return leaves only the current lambda; the step's earlier work and the gallery
            // lambda still run.
            if (!root.kivoidService) return;
            root.friendsListService = std::make_shared<FriendsList::FriendsListService>(
                *root.networkManager, *root.kivoidService, *root.configurationManager);
            // The friends list made above stays in place without a profile service. It has to come
            // first, because the leaderboard's constructor dereferences it.
            if (!root.profileService) return;
            root.leaderboardService = std::make_shared<Core::LeaderboardService>(
                *root.configurationManager, *root.friendsListService, *root.kivoidService, *root.profileService,
                *root.networkManager, settings.leaderboardSubmissionKey);
        },
        [settings](KivoRoot& root) {
            // The gallery depends on the session alone, so it can exist even when the friends list
            // does not.
            if (!root.session) return;
            // The path starts with "/", which is why the setting has no closing one.
            Gallery::GalleryServiceHelper::_supportedTagsEndpoint = settings.searchServiceUrl + "/api/v3/tag/_search";
            root.galleryService = std::make_shared<Gallery::GalleryService>(
                *root.networkManager, *root.session, *root.configurationManager, settings.galleryServiceUrl);
        });
    // Code sharing first, then both registration services, then the rewards.
    Around(
        steps.codeSharingRegistrationRewards,
        [settings](KivoRoot& root) {
            if (!root.session) return;
            root.truvoService = std::make_shared<Core::TruvoService>(*root.networkManager, *root.session,
                                                                     settings.codeSharingServiceUrl);
        },
        [settings](KivoRoot& root) {
            if (!root.kivoidService || !root.session) return;
            Core::UserRewardsService::_basePath = settings.rewardsServiceUrl;
            root.rewardsService =
                std::make_shared<Core::UserRewardsService>(*root.networkManager, *root.session, *root.kivoidService);
        });
    // The proximity service, then the avatar inventory.
    Around(
        steps.proximityAndAvatarInventory,
        [settings](KivoRoot& root) {
            if (!root.session) return;
            root.proximityService = std::make_shared<Core::ProximityService>(
                settings.proximityServiceUrl, *root.session, *root.configurationManager, *root.networkManager);
        },
        [settings](KivoRoot& root) {
            if (!root.session) return;
            root.avatarInventoryService = std::make_shared<Core::AvatarInventory::AvatarInventoryService>(
                *root.networkManager, *root.session, settings.avatarInventoryServiceUrl);
        });
}

}  // namespace KIVO::Community
