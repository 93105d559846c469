/*
 * Starting the root with both the account and the community steps installed must create every
 * community service, and must still run a handler that another library put into a shared step.
 * Everything is installed before the root starts, because the start runs the steps.
 */
#include <gtest/gtest.h>

#include "../core/core_test.h"
#include "community/account/account_steps.h"
#include "community/common/community_install.h"
#include "core/root/kivo_root.h"

namespace KIVO::Testing {
namespace {

using CommunityInstallTest = CoreTest;

TEST_F(CommunityInstallTest, TheRootMakesEveryCommunityServiceInItsPlace) {
    KIVOID::InstallAccountSteps({});
    // A registration library that fills the same step keeps its place between code sharing and the rewards.
    std::vector<std::string> seen;
    // This handler is set before the community services are installed, so that installation has to
    // keep it and run it at the right point. It records which neighbours exist at that moment.
    Core::KivoRoot::InstallSteps().codeSharingRegistrationRewards = [&](Core::KivoRoot& root) {
        seen.push_back(std::string("registration, code sharing ") + (root.truvoService ? "made" : "missing") +
                       ", rewards " + (root.rewardsService ? "made" : "missing"));
    };
    Community::CommunitySettings settings;
    settings.proximityServiceUrl = server.Url("/proximity");
    settings.rewardsServiceUrl = server.Url("/rewards/");
    settings.codeSharingServiceUrl = server.Url("/truvo");
    settings.galleryServiceUrl = server.Url("/gallery/");
    settings.avatarInventoryServiceUrl = server.Url("/inventory");
    settings.leaderboardSubmissionKey = "K1v0-Sc0re!x";
    Community::InstallCommunityServices(settings);

    Core::KivoRoot& root = StartRoot();
    EXPECT_TRUE(root.initialized);
    EXPECT_TRUE(root.kivoidService);
    EXPECT_TRUE(root.friendsListService);
    EXPECT_TRUE(root.leaderboardService);
    EXPECT_TRUE(root.galleryService);
    EXPECT_TRUE(root.truvoService);
    EXPECT_TRUE(root.rewardsService);
    EXPECT_TRUE(root.proximityService);
    EXPECT_TRUE(root.avatarInventoryService);
    // One entry means the handler ran exactly once, after code sharing and before the rewards.
    EXPECT_EQ(seen, std::vector<std::string>{"registration, code sharing made, rewards missing"});
}

}  // namespace
}  // namespace KIVO::Testing
