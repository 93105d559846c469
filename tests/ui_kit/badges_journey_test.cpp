/*
 * Drives the badges tab of the account window by taps and checks which badges appear, in what
 * order, and how they are split into rows. A test signs in before it opens the tab, because the
 * badges come from the test server for the signed-in user. ShowBadges then waits for the load and
 * the icons, so that the lists and rows read afterwards are settled. One test restarts the windows
 * under other settings, and another closes the window in the middle of a load and later opens the
 * fragment while signed out.
 */
#include "account_journey.h"
#include "community/rewards/user_rewards_service.h"
#include "engine/render/texture.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/layout.h"
#include "ui_kit/ui_tab.h"
#include "ui_kit/windows/badge_item.h"
#include "ui_kit/windows/badges_fragment.h"
#include "ui_kit/windows/friends_fragment.h"

namespace KIVO::Testing {
namespace {

using Core::BadgesFragment;

class BadgesJourney : public AccountJourney {
protected:
    // Looks the fragment up again on each call, so that no reference to it is carried over a
    // Restart.
    BadgesFragment& Badges() { return *Window()._badgesFragment; }
    /// How many badges each row in use holds, in order.
    std::vector<size_t> RowSizes() {
        std::vector<size_t> sizes;
        for (const auto& row : Badges().ActiveRows()) {
            size_t badges = 0;
            // ActiveSelf adds 0 or 1, so a child that is switched off but still hangs in the row
            // is not counted.
            for (const Transform* child : row->GetTransform().Children()) badges += child->Object().ActiveSelf();
            sizes.push_back(badges);
        }
        return sizes;
    }
    static std::vector<std::string> Titles(const std::vector<Ref<Core::BadgeItem>>& badges) {
        std::vector<std::string> titles;
        for (const auto& badge : badges) titles.push_back(badge->Reward().rewardData.title);
        return titles;
    }
    bool Drawn(const std::vector<Ref<Core::BadgeItem>>& badges) {
        // True for an empty list as well, so a caller that needs badges must ask for them
        // separately.
        return std::ranges::all_of(badges, [](const auto& badge) { return badge->_badgeImage->sprite != nullptr; });
    }
    /// Opens the badges tab and waits until every badge shows its icon.
    void ShowBadges() {
        Tap("BadgesTab");
        ASSERT_TRUE(StepUntil([&] {
            // The list of this app's badges must not be empty, since Drawn would accept it before
            // anything has arrived. The other list may rightly stay empty and is only asked for
            // its icons.
            return !Badges().Loading() && !Badges().CurrentExperienceBadges().empty() &&
                   Drawn(Badges().CurrentExperienceBadges()) && Drawn(Badges().OtherBadges());
        }));
        Step(2);
    }
};

TEST_F(BadgesJourney, TheAppsOwnBadgesComeFirstThenTheHeldOnesOfOtherAppsInRowsThatFollowTheOrientation) {
    Tap("StartButton");
    SignInFromWindow("ada");
    EXPECT_TRUE(Shown("FriendsFragment")) << "the friends tab comes first";
    EXPECT_FALSE(Shown("BadgesFragment"));
    ShowBadges();
    EXPECT_FALSE(Shown("FriendsFragment"));
    EXPECT_EQ(Titles(Badges().CurrentExperienceBadges()),
              (std::vector<std::string>{"First scan", "Lighthouse keeper", "Fire crew", "Collector", "Space cadet",
                                        "Night owl"}));
    EXPECT_EQ(Titles(Badges().OtherBadges()), (std::vector<std::string>{"Story teller", "Painter"}))
        << "a badge of another app that is not held is left out";
    // Six badges of this app at three to a row fill two rows. The two of other apps start a row of
    // their own, even where the row before it has room.
    EXPECT_EQ(RowSizes(), (std::vector<size_t>{3, 3, 2}));
    EXPECT_TRUE(Shown("BadgesSeparator"));
    // Rows 0 and 1 hold this app's six badges, so row 2 is the first of the others.
    EXPECT_EQ(Find("BadgesSeparator").GetTransform().SiblingIndex(),
              Badges().ActiveRows()[2]->GetTransform().SiblingIndex() - 1)
        << "between the last row of this app and the first of the others";

    // The first badge is held and the fourth is not, which decides both the icon's address and the
    // title's colour.
    const Core::BadgeItem& held = *Badges().CurrentExperienceBadges()[0];
    const Core::BadgeItem& notYet = *Badges().CurrentExperienceBadges()[3];
    EXPECT_EQ(held.IconAddress(), server.Url("/rewards/icons/first-scan.png"));
    EXPECT_EQ(notYet.IconAddress(), server.Url("/rewards/icons/five-favourites-inactive.png"));
    EXPECT_EQ(held._titleText->options.color, held.COLOR_ENABLED);
    EXPECT_EQ(notYet._titleText->options.color, notYet.COLOR_DISABLED);
    EXPECT_TRUE(std::ranges::any_of(server.Requests(), [](const Services::Request& request) {
        return request.path == "/rewards/en-US/api/v1/rewards";
    })) << "the service gets the locale's code";
    Screenshot("badges");

    Tap("BadgeItem (copy)");
    EXPECT_FALSE(Shown("BadgeDetails")) << "a badge's details are not shown yet";

    // Turned on its side, the next opening lays out five to a row, and leaves no empty row behind.
    host.SetScreen(1170, 540, 210);
    Step(2);
    EXPECT_EQ(RowSizes(), (std::vector<size_t>{3, 3, 2})) << "the rows stay until the next opening";
    Tap("FriendsTab");
    EXPECT_FALSE(Shown("BadgesFragment"));
    ShowBadges();
    // At five to a row the six badges of this app split into 5 and 1, and the two others again
    // begin their own row.
    EXPECT_EQ(RowSizes(), (std::vector<size_t>{5, 1, 2}));
    // Counts the row objects in the scene instead of asking ActiveRows, so a row left active but
    // dropped from that list would show up. Children without a horizontal layout group do not
    // count.
    size_t activeRows = 0;
    for (const Transform* child : Find("BadgesFragment").FindDescendant("Content")->GetTransform().Children()) {
        activeRows += child->Object().ActiveSelf() && child->Object().GetComponent<UI::HorizontalLayoutGroup>();
    }
    EXPECT_EQ(activeRows, 3u);
    Screenshot("badges-landscape");
}

TEST_F(BadgesJourney, WithOnlyTheBadgesTabSigningInOpensItAndWithNeitherOnlyTheProfileShows) {
    const struct {
        bool friends, rewards;
        bool friendsTab, badgesTab, badgesShown;
    } cases[] = {{false, true, false, true, true}, {false, false, false, false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "friends " << c.friends << ", rewards " << c.rewards);
        Restart();
        // The hook runs later, inside StartAccountWindows, so it must be set before that call. It
        // copies the case and keeps no reference to it.
        adjustSettings = [c](Core::ResourcesManager& resources) {
            Core::UiConfiguration& ui = resources.GetUiConfiguration();
            ui.useLoginElement = true;
            ui.useFriendsListElement = c.friends;
            ui.useRewardsElement = c.rewards;
        };
        StartAccountWindows();
        browsed = host.openedUrls.size();
        Tap("StartButton");
        SignInFromWindow("ada");
        EXPECT_EQ(Shown("FriendsTab"), c.friendsTab);
        EXPECT_EQ(Shown("BadgesTab"), c.badgesTab);
        EXPECT_FALSE(Shown("FriendsFragment"));
        EXPECT_EQ(Shown("BadgesFragment"), c.badgesShown);
        if (c.badgesShown) {
            EXPECT_EQ(Window()._badgesTab->_text->options.color, Window()._badgesTab->_textSelectedColor);
        }
        EXPECT_EQ(Find("AvatarName").RequireComponent<UI::Label>().Text(), "Ada");
        // Logout is called once, when the capture is made, and the lambda then only polls its
        // result. The next round has to begin signed out.
        ASSERT_TRUE(StepUntil([&, done = Account().Logout()] { return done.IsDone(); }));
    }
}

TEST_F(BadgesJourney, ClosingTheWindowWhileTheBadgesLoadIsCleanAndTheNextOpeningStartsNoSecondLoad) {
    Tap("StartButton");
    SignInFromWindow("ada");
    Tap("BadgesTab");
    // The window must close during the load. Were the load over by now, the rest of the test would
    // prove nothing.
    ASSERT_TRUE(Badges().Loading());
    Press(Key::Escape);
    EXPECT_EQ(StackSize(), 0u);
    EXPECT_FALSE(Manager().Object().ActiveSelf());
    // The load runs to its end although the window is closed. The extra frames after it give a
    // late effect on the window stack time to show.
    ASSERT_TRUE(StepUntil([&] { return !Badges().Loading(); }));
    Step(5);
    EXPECT_EQ(StackSize(), 0u);

    // Signed out behind the window's back, the service refuses and the tab says there is nothing.
    ASSERT_TRUE(StepUntil([&, done = Account().Logout()] { return done.IsDone(); }));
    // Opened directly on the fragment, since the window around it is closed.
    Badges().Open();
    ASSERT_TRUE(StepUntil([&] { return !Badges().Loading(); }));
    // The objects' own flags are read, because they do not depend on whether the window above them
    // is active.
    EXPECT_TRUE(Badges()._noRewardsContent->ActiveSelf());
    EXPECT_FALSE(Badges()._experienceContentParent->ActiveSelf());
}

}  // namespace
}  // namespace KIVO::Testing
