/*
 * Takes the account window through its life with a test server and a pretended browser: signing in
 * and out, losing the connection, the friends lists, searching, adding and removing friends, and
 * editing the profile. The tests work by taps and then wait for the server's answer, since most
 * changes arrive some frames later. To catch the window in the middle of a request, a test stalls
 * the server, acts, and then releases it. LoginJourney holds the readers for the friends lists,
 * and FriendRowJourney builds on it with a signed-in user, loaded rows and a swipe.
 */
#include "account_journey.h"
#include "core/network/network_manager.h"
#include "engine/render/texture.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "ui_kit/controls/brickloader.h"
#include "ui_kit/windows/add_friend_popup.h"
#include "ui_kit/windows/friend_element.h"
#include "ui_kit/windows/friend_request_element.h"
#include "ui_kit/windows/friends_fragment.h"
#include "ui_kit/windows/remove_friend_popup.h"
#include "ui_kit/windows/search_user_element.h"

namespace KIVO::Testing {
namespace {

class LoginJourney : public AccountJourney {
protected:
    Core::FriendsFragment& Friends() { return *Window()._friendsFragment; }
    // Takes rows of different types, as friends, requests and search results all have a `_name`
    // label. The order is that of the list.
    static std::vector<std::string> Names(const auto& rows) {
        std::vector<std::string> names;
        for (const auto& row : rows) names.push_back(row->_name->Text());
        return names;
    }
    /// Whether every row of `rows` shows a picture.
    static bool Pictured(const auto& rows) {
        // An empty list passes, so a wait for pictures needs a check of the list's size beside it
        // or before it.
        return std::ranges::all_of(rows, [](const auto& row) { return row->_avatarImage->sprite != nullptr; });
    }
};

TEST_F(LoginJourney, SignInShowsNameAndPictureAndLogOutFromTheSettingsReturnsToTheSignedOutViews) {
    Tap("StartButton");
    ASSERT_TRUE(Window().Object().ActiveInHierarchy());
    EXPECT_TRUE(Shown("NotLoggedInPanel"));
    EXPECT_FALSE(Shown("LoggedInPanel"));
    EXPECT_EQ(StackSize(), 1u);
    Screenshot("login-signed-out");

    SignInFromWindow("ada");
    EXPECT_TRUE(Account().IsAuthenticated());
    EXPECT_FALSE(Shown("NotLoggedInPanel"));
    EXPECT_EQ(Find("AvatarName").RequireComponent<UI::Label>().Text(), "Ada");
    const auto& picture = Find("AvatarImage").RequireComponent<UI::Image>();
    ASSERT_TRUE(picture.sprite);
    // The very texture held by the profile, not one that merely looks the same.
    EXPECT_EQ(picture.sprite->texture, Profile()->Avatar());
    EXPECT_TRUE(picture.preserveAspect);
    Screenshot("login-signed-in");

    Tap("LoginSettingsButton");
    ASSERT_TRUE(Shown("SettingsPanel"));
    // The settings lie on top of the login window, which stays on the stack below and is seen
    // again after the log out.
    EXPECT_EQ(StackSize(), 2u);
    ASSERT_TRUE(Shown("LogoutButton")) << "a signed-in user can log out";
    Tap("LogoutButton");
    // Logging out takes a request, and the panel closes itself when that is done.
    ASSERT_TRUE(StepUntil([&] { return !Shown("SettingsPanel"); }));
    EXPECT_FALSE(Account().IsAuthenticated());
    EXPECT_EQ(StackSize(), 1u);
    EXPECT_TRUE(Shown("NotLoggedInPanel")) << "the window below follows the change at once";
    EXPECT_FALSE(Shown("LoggedInPanel"));
    Screenshot("login-logged-out");
}

TEST_F(LoginJourney, WhileOfflineAPanelCoversTheWindowAndGoesWhenTheConnectionIsBack) {
    Tap("StartButton");
    // Time for the first connectivity probe to be answered, so that the panel is not just late.
    StepFor(1);
    EXPECT_FALSE(Shown("NoConnectivityPanel")) << "the probe answers";
    auto& connectivity = Core::KivoRoot::Instance()->networkManager->ConnectivityService();
    // The change is announced by hand and the network is left as it is, so this checks the
    // window's reaction and not the probe.
    connectivity.ConnectivityChanged.Raise(false);
    EXPECT_TRUE(Shown("NoConnectivityPanel"));
    Screenshot("login-offline");
    connectivity.ConnectivityChanged.Raise(true);
    EXPECT_FALSE(Shown("NoConnectivityPanel"));
    Press(Key::Escape);
    connectivity.ConnectivityChanged.Raise(false);
    EXPECT_FALSE(Window().Object().ActiveSelf()) << "a closed window follows nothing";
    // The panel's own flag is read, because a hidden parent would make it look hidden in any case.
    EXPECT_FALSE(Window()._noConnectivityPanel->ActiveSelf());
}

TEST_F(LoginJourney, TheNextUserNeverSeesTheEarlierUsersPicture) {
    Tap("StartButton");
    SignInFromWindow("ada");
    // Holding the pointer keeps this texture alive, so a later one cannot be given the same
    // address, and the comparison below stays meaningful.
    const std::shared_ptr<Texture> adas = Profile()->Avatar();
    Press(Key::Escape);
    EXPECT_FALSE(Manager().Object().ActiveSelf());
    // Out of the window's sight: the first user leaves and another signs in.
    ASSERT_TRUE(StepUntil([&, done = Account().Logout()] { return done.IsDone(); }));
    SignInDirectly("kim");

    Tap("StartButton");
    // Checked right after the tap, with no wait for a load: the name and the picture have to be
    // right as soon as the window opens.
    EXPECT_EQ(Find("AvatarName").RequireComponent<UI::Label>().Text(), "Kim");
    const auto& picture = Find("AvatarImage").RequireComponent<UI::Image>();
    ASSERT_TRUE(picture.sprite);
    EXPECT_NE(picture.sprite->texture, adas);
    EXPECT_EQ(picture.sprite->texture, Profile()->Avatar());
}

TEST_F(LoginJourney, ClosingTheWindowWhileTheSignInIsUnderWayLeavesTheStackEmpty) {
    Tap("StartButton");
    Tap("LoginButton");
    // The sign-in still waits for the browser here. It is completed further down, when no window
    // is left to receive it.
    Press(Key::Escape);
    EXPECT_EQ(StackSize(), 0u);
    EXPECT_FALSE(Manager().Object().ActiveSelf());
    SignInInBrowser("ada");
    // Being authenticated is not enough, as the profile may arrive later, and it is the last step
    // that could touch the window.
    ASSERT_TRUE(StepUntil([&] { return Account().IsAuthenticated() && Profile(); }));
    Step(5);
    EXPECT_EQ(StackSize(), 0u) << "the late answer opens and closes nothing";
    EXPECT_FALSE(Manager().Object().ActiveSelf());

    // Again while the friends tab loads its lists and pictures.
    Tap("StartButton");
    EXPECT_TRUE(Shown("LoggedInPanel"));
    EXPECT_EQ(StackSize(), 1u);
    // Closed before the lists are awaited, so they have to fill while nothing is shown and must
    // not bring the window back.
    Press(Key::Escape);
    StepFor(2);
    ASSERT_TRUE(StepUntil([&] { return Friends().Friends().size() == 2; })) << "the lists fill while hidden";
    EXPECT_EQ(StackSize(), 0u);
    EXPECT_FALSE(Manager().Object().ActiveSelf());
}

TEST_F(LoginJourney, TheFriendsTabListsRequestsAndFriendsAndAnAcceptedRequestBecomesAFriend) {
    Tap("StartButton");
    SignInFromWindow("ada");
    // The test data gives Ada two friends and one request.
    ASSERT_TRUE(StepUntil([&] { return Friends().Friends().size() == 2 && Pictured(Friends().Friends()); }));
    EXPECT_EQ(Names(Friends().Requests()), std::vector<std::string>{"Kim Bricks"});
    EXPECT_EQ(Names(Friends().Friends()), (std::vector<std::string>{"Robin Tinker", "Sasha Builder"}));
    ASSERT_TRUE(StepUntil([&] { return Pictured(Friends().Requests()); }));
    EXPECT_FALSE(Shown("NoFriendsPanel"));
    Screenshot("friends");

    Tap("YesButton");
    ASSERT_TRUE(StepUntil([&] { return Friends().Requests().empty(); }));
    // The accepted friend goes to the end of the list, and the two already there keep their order.
    EXPECT_EQ(Names(Friends().Friends()), (std::vector<std::string>{"Robin Tinker", "Sasha Builder", "Kim Bricks"}));
    ASSERT_TRUE(StepUntil([&] { return Pictured(Friends().Friends()); })) << "the new friend's picture is fetched";
    Screenshot("friends-accepted");

    // The server agrees: a fresh load has the same three friends and no request.
    Friends().GetFriends();
    ASSERT_TRUE(StepUntil([&] { return Friends().Friends().size() == 3; }));
    EXPECT_TRUE(Friends().Requests().empty());
}

TEST_F(LoginJourney, ARejectedRequestLeavesAndASearchListsWhoMatches) {
    Tap("StartButton");
    SignInFromWindow("ada");
    ASSERT_TRUE(StepUntil([&] { return Friends().Requests().size() == 1; }));
    Tap("NoButton");
    ASSERT_TRUE(StepUntil([&] { return Friends().Requests().empty(); }));
    EXPECT_EQ(Friends().Friends().size(), 2u);

    Tap("SearchField");
    // Three letters are too few. The k makes "rock", and with four letters the search starts and
    // its cancel button appears.
    Type("roc");
    Step(5);
    EXPECT_TRUE(Friends().SearchResults().empty()) << "three letters search nothing";
    EXPECT_FALSE(Shown("CancelSearchButton"));
    Type("k");
    EXPECT_TRUE(Shown("CancelSearchButton"));
    ASSERT_TRUE(StepUntil([&] { return Friends().SearchResults().size() == 1; }));
    EXPECT_EQ(Names(Friends().SearchResults()), std::vector<std::string>{"Alex Rocket"});
    EXPECT_TRUE(Friends().Friends().empty()) << "the results stand in for the lists";
    ASSERT_TRUE(StepUntil([&] { return Pictured(Friends().SearchResults()); }));
    Screenshot("friend-search");

    Tap("AddButton");
    // The popup is kept by reference, so it can still be asked for its state after it has closed.
    Core::AddFriendPopup& popup = *Friends()._addFriendPopup;
    ASSERT_TRUE(popup.Object().ActiveInHierarchy());
    EXPECT_EQ(Find("AddFriendName").RequireComponent<UI::Label>().Text(), "Alex Rocket");
    EXPECT_EQ(StackSize(), 2u);
    Screenshot("friend-add-popup");
    // The request is held until the back key has been pressed, so that it is surely pending then.
    server.Stall("/friends/*", 1);
    Tap("AddFriendSendButton");
    // Without this, the back key might come before the request had started, and the check after it
    // would not test the waiting.
    ASSERT_TRUE(popup.Sending());
    Press(Key::Escape);
    EXPECT_TRUE(popup.Object().ActiveInHierarchy()) << "the back key waits for the request";
    server.Release();
    ASSERT_TRUE(StepUntil([&] { return !popup.Object().ActiveInHierarchy(); }));
    EXPECT_EQ(StackSize(), 1u) << "the answer closes the popup and nothing below it";
    EXPECT_TRUE(Window().Object().ActiveInHierarchy());
    EXPECT_FALSE(Shown("AddButton")) << "the request was sent";
    EXPECT_TRUE(std::ranges::any_of(server.Requests(), [](const Services::Request& request) {
        return request.method == "POST" && request.path.ends_with("/friends/7d1f3a10-0000-4000-8000-000000000004");
    }));

    Tap("SearchField");
    Type("zzz");
    ASSERT_TRUE(StepUntil([&] { return Shown("NoResultsPanel"); }));
    EXPECT_TRUE(Friends().SearchResults().empty());

    Tap("CancelSearchButton");
    // Two friends again: the request was rejected, and the one just sent to Alex Rocket does not
    // make a friend before it is accepted.
    ASSERT_TRUE(StepUntil([&] { return Friends().Friends().size() == 2; }));
    EXPECT_FALSE(Shown("NoResultsPanel"));
}

TEST_F(LoginJourney, AnOvertakenSearchOrListLoadFillsNothingAndTheLoadStillTakesItsIndicatorAway) {
    Tap("StartButton");
    SignInFromWindow("ada");
    ASSERT_TRUE(StepUntil([&] { return Friends().Friends().size() == 2; }));
    // Both asked before either answers: only the later one may fill the view.
    Friends().SearchUsers("Robin");
    Friends().SearchUsers("Sasha");
    ASSERT_TRUE(StepUntil([&] { return Friends().SearchResults().size() == 1; }));
    // Gives the answer for Robin time to come in, so that a late one would be seen replacing
    // Sasha.
    Step(30);
    EXPECT_EQ(Names(Friends().SearchResults()), std::vector<std::string>{"Sasha Builder"});

    // A list load that a search overtakes fills nothing, but its loading indicator still goes when it ends.
    const auto loaderShown = [&] { return !Friends().Object().GetComponentsInChildren<Core::Brickloader>().empty(); };
    // Holds the friends requests only. Searches go to another path and are still answered, which
    // lets the second call overtake the first.
    server.Stall("/friends/*");
    Friends().GetFriends();
    EXPECT_TRUE(loaderShown());
    Friends().SearchUsers("Robin");
    ASSERT_TRUE(StepUntil([&] { return Friends().SearchResults().size() == 1; }));
    // Now the overtaken load gets its answer. It has to remove its indicator, yet leave the search
    // result in place and the friends list empty.
    server.Release();
    ASSERT_TRUE(StepUntil([&] { return !loaderShown(); }));
    Step(5);
    EXPECT_EQ(Names(Friends().SearchResults()), std::vector<std::string>{"Robin Tinker"});
    EXPECT_TRUE(Friends().Friends().empty());
}

}  // namespace
}  // namespace KIVO::Testing

namespace KIVO::Testing {
namespace {

// Starts each test with Ada signed in and her two friend rows on screen with their pictures, as
// swiping needs rows whose layout is finished.
class FriendRowJourney : public LoginJourney {
protected:
    void SetUp() override {
        LoginJourney::SetUp();
        Tap("StartButton");
        SignInFromWindow("ada");
        ASSERT_TRUE(StepUntil([&] { return Friends().Friends().size() == 2 && Pictured(Friends().Friends()); }));
        Step(2);  // the rows' first frame measures their remove buttons
    }
    // `at` throws for a row that is not there, so a missing friend ends the test and does not lead
    // to reading past the list.
    Core::FriendElement& Row(size_t i) { return *Friends().Friends().at(i); }
    // Zero is the place at rest. A panel pushed aside to the left has a negative x.
    float PanelX(size_t i) { return Row(i)._userPanelTransform->AnchoredPosition().x; }
    /// Presses on the row's panel, moves by `pixels` across and lets go, then lets the panel settle.
    void Swipe(size_t i, float pixels) {
        // Measured before the press, since the panel moves during the swipe. It is measured anew
        // for each swipe, so a panel already pushed aside is still hit.
        const Vec2 at = Row(i)._userPanelTransform->ScreenRect().Center();
        TouchDown(at);
        TouchMove(at + Vec2(pixels / 2, 0));
        TouchMove(at + Vec2(pixels, 0));
        TouchUp(at + Vec2(pixels, 0));
        // After the release the panel slides on by itself, and END marks that it has arrived.
        ASSERT_TRUE(StepUntil([&] { return Row(i).MoveType() == Core::FriendElement::MOVE_TYPE::END; }));
    }
};

TEST_F(FriendRowJourney, ASwipeRevealsTheRemoveButtonAndTheRemovalTakesTheFriendAway) {
    const float width = Row(0).DeleteButtonWidth();
    // The swipe of 40 pixels is much shorter than this width. A panel found at -width has
    // therefore moved on by itself and not just followed the finger.
    ASSERT_GT(width, 100);
    Swipe(0, -40);
    EXPECT_NEAR(PanelX(0), -width, 0.01f) << "released left of the press: the panel stays aside";
    EXPECT_NEAR(PanelX(1), 0, 0.01f);
    Screenshot("friends-swiped");

    Tap("RemoveFriendButton");
    auto& popup = *Friends()._removeFriendPopup;
    ASSERT_TRUE(popup.Object().ActiveInHierarchy());
    EXPECT_EQ(Find("RemoveFriendName").RequireComponent<UI::Label>().Text(), "Robin Tinker");
    EXPECT_EQ(popup._avatarImage->sprite, Row(0)._avatarImage->sprite) << "the row's picture goes with it";
    EXPECT_EQ(StackSize(), 2u);
    Screenshot("friend-remove-popup");
    server.Stall("/friends/*", 1);  // pending for sure while the back key is pressed
    Tap("RemoveFriendUnfriendButton");
    // The stall must have caught the request, or the back key below would be pressed with nothing
    // pending.
    ASSERT_TRUE(popup.Removing());
    EXPECT_FALSE(popup._cancelButton->Interactable());
    Press(Key::Escape);
    EXPECT_TRUE(popup.Object().ActiveInHierarchy()) << "the back key waits for the answer";
    server.Release();
    ASSERT_TRUE(StepUntil([&] { return !popup.Object().ActiveInHierarchy(); }));
    EXPECT_EQ(StackSize(), 1u) << "the answer closes the popup and nothing below it";
    // The row is gone from the list when the popup closes, with no reload asked for by the test.
    EXPECT_EQ(Names(Friends().Friends()), std::vector<std::string>{"Sasha Builder"});
    EXPECT_TRUE(std::ranges::any_of(server.Requests(), [](const Services::Request& request) {
        return request.method == "DELETE" && request.path.ends_with("/friends/7d1f3a10-0000-4000-8000-000000000001");
    }));
}

TEST_F(FriendRowJourney, ASwipeBackOrACancelledRemovalPutsThePanelAtRest) {
    Swipe(1, -40);
    // Ends right of its own press, and that alone decides: the panel goes back to 0, although it
    // started from the open place.
    Swipe(1, 60);
    EXPECT_NEAR(PanelX(1), 0, 0.01f) << "released right of the press: back at rest";

    Swipe(1, -40);
    // The rows have remove buttons of the same name, so the one of the second row is tapped by its
    // place.
    TapAt(UI::RectOf(Row(1)._removeFriendButton->Object()).ScreenRect().Center());
    ASSERT_TRUE(Friends()._removeFriendPopup->Object().ActiveInHierarchy());
    EXPECT_EQ(Find("RemoveFriendName").RequireComponent<UI::Label>().Text(), "Sasha Builder");
    // The row's button is locked while its popup is open, and a cancel has to unlock it again, as
    // checked below.
    ASSERT_FALSE(Row(1)._removeFriendButton->Interactable());
    Press(Key::Escape);  // the back key cancels
    EXPECT_EQ(StackSize(), 1u);
    EXPECT_NEAR(PanelX(1), 0, 0.01f) << "straight back at rest";
    EXPECT_TRUE(Row(1)._removeFriendButton->Interactable());
    EXPECT_EQ(Friends().Friends().size(), 2u);
}

TEST_F(FriendRowJourney, AMoveEventFarEnoughFromThePressMakesThePanelFollowWithinItsBounds) {
    Core::FriendElement& row = Row(0);
    const Vec2 at = row._userPanelTransform->ScreenRect().Center();
    // The finger rests on the profile card, which takes no drag, so that the row hears of no release while it moves.
    const Vec2 finger = PointOf("AvatarName");
    // Two distances are tried, and the expected outcome of each is worked out from TRESHOLD and
    // not written down.
    for (const float travel : {90.0f, 150.0f}) {
        SCOPED_TRACE(travel);
        UI::PointerEventData press;
        press.position = {at.x, at.y};
        // The row is told of the press by hand, at its panel's own height, while the touch goes
        // down at the height of the card.
        row.OnPointerDown(press);
        TouchDown({at.x, finger.y});
        TouchMove({at.x - travel, finger.y});
        row.OnMove(UI::MoveDirection::Left);
        const bool follows = travel > Core::FriendElement::TRESHOLD;
        EXPECT_EQ(row.MoveType(),
                  follows ? Core::FriendElement::MOVE_TYPE::START : Core::FriendElement::MOVE_TYPE::PREPARE_START);
        // The move event only changes the state; the panel is placed in the next frame. A travel
        // of 150 that is followed gives -150 / 100 = -1.5.
        Step();
        // A hundredth of the travel, and never right of the rest.
        EXPECT_NEAR(PanelX(0), follows ? -travel / 100 : 0, 0.01f);
        TouchUp({at.x - travel, finger.y});
        // The release is given by hand as well, since the row hears none from the touch. It lies
        // left of the press, so the panel ends fully aside in both rounds, whether it followed or
        // not.
        UI::PointerEventData release;
        release.position = {at.x - travel, at.y};
        row.OnPointerUp(release);
        ASSERT_TRUE(StepUntil([&] { return row.MoveType() == Core::FriendElement::MOVE_TYPE::END; }));
        EXPECT_NEAR(PanelX(0), -row.DeleteButtonWidth(), 0.01f) << "released left of the press";
        // Puts the panel back at rest, so that the second round starts from 0 like the first.
        row.OnRemovedCanceled();
    }
}

}  // namespace
}  // namespace KIVO::Testing

namespace KIVO::Testing {
namespace {

TEST_F(LoginJourney, TheEditProfilePanelWaitsForTheBrowserAndStaysOpenAfterwards) {
    Tap("StartButton");
    SignInFromWindow("ada");
    Tap("EditProfileButton");
    ASSERT_TRUE(Shown("EditProfilePanel"));
    EXPECT_EQ(StackSize(), 2u);
    Screenshot("login-edit-profile");
    // Signing in has already opened pages, so only growth beyond this count shows that the website
    // was opened.
    const size_t opened = host.openedUrls.size();
    Tap("EditProfileOpenButton");
    ASSERT_TRUE(StepUntil([&] { return host.openedUrls.size() > opened; })) << "the account website opens";
    // The three ways out of the panel are locked while the browser is open, so it cannot be closed
    // under the running step.
    for (const char* name : {"EditProfileOpenButton", "EditProfileCloseButton", "EditProfileCancelButton"}) {
        EXPECT_FALSE(Find(name).RequireComponent<UI::Button>().Interactable()) << name;
    }
    EXPECT_TRUE(Shown("Brick")) << "the loader shows while the browser is open";
    // The user comes back without changing anything: the step fails, and the panel is usable again.
    SendMessage("AsyncProcessor", "OnNativeViewClosed", "");
    ASSERT_TRUE(
        StepUntil([&] { return Find("EditProfileCancelButton").RequireComponent<UI::Button>().Interactable(); }));
    EXPECT_FALSE(Shown("Brick"));
    EXPECT_TRUE(Shown("EditProfilePanel"));
    Tap("EditProfileCancelButton");
    // Only the panel goes, and the login window below it is left as the single one on the stack.
    EXPECT_EQ(StackSize(), 1u);
    EXPECT_TRUE(Shown("LoggedInPanel"));
}

TEST_F(LoginJourney, ThePresetSearchNeedsMoreThanFourLettersAndTheChosenTabIgnoresItsOwnTap) {
    Tap("StartButton");
    SignInFromWindow("ada");
    ASSERT_TRUE(StepUntil([&] { return Friends().Friends().size() == 2; }));
    // Counts the requests the server has received, so a reload shows even if it brings back the
    // same lists.
    const auto loads = [&] { return server.Requests("/friends/api/v1/friends/*").size(); };
    const size_t before = loads();
    Tap("FriendsTab");
    // A reload caused by the tap would reach the server within these frames.
    Step(5);
    EXPECT_EQ(loads(), before) << "the friends tab was showing already";
    Press(Key::Escape);

    const struct {
        const char* preset;
        bool searches;
    } cases[] = {{"Sash", false}, {"Sasha", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.preset);
        // Clears what an earlier opening left, so that the wait below is not met by old results.
        Friends().CancelSearch();
        Service().OpenFriendsWindow(c.preset);
        // Either outcome ends the wait, so a wrong one fails at the checks below and not by
        // running out of time.
        ASSERT_TRUE(
            StepUntil([&] { return Friends().Friends().size() == 2 || Friends().SearchResults().size() == 1; }));
        Step(5);
        EXPECT_EQ(Friends()._searchField->Text(), c.searches ? c.preset : "");
        EXPECT_EQ(Friends().SearchResults().size(), c.searches ? 1u : 0u);
        EXPECT_EQ(Shown("CancelSearchButton"), c.searches);
        Press(Key::Escape);
    }

    // The field keeps the preset while the window is closed; the same preset again still searches anew.
    const auto searches = [&] { return server.Requests("/search/*").size(); };
    // The earlier result may still be in the list, so its size alone would not prove a new search.
    // A higher count of requests does.
    const size_t searched = searches();
    Service().OpenFriendsWindow("Sasha");
    ASSERT_TRUE(StepUntil([&] { return searches() > searched; }));
    ASSERT_TRUE(StepUntil([&] { return Friends().SearchResults().size() == 1; }));
    EXPECT_EQ(Friends()._searchField->Text(), "Sasha");
}

}  // namespace
}  // namespace KIVO::Testing
