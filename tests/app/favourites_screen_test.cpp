/*
 * Builds the whole favourites screen with its state manager and animation displayer, then plays a
 * user's path through it: choose a bubble, play its animation, close the view, leave the screen.
 * Selecting an item decides which play button shows, the button opens the full-screen display, and
 * the display makes the screen refuse other actions until it has closed. Both ways out, the close
 * button and the back key, must leave no animation loaded.
 */
#include "app/screens/favourites/favourites_screen.h"

#include <algorithm>

#include <gtest/gtest.h>

#include "animation/animation_displayer.h"
#include "animation/animation_fixture.h"
#include "app/data_manager.h"
#include "app/screens/favourites/bubble_display.h"
#include "app/screens/favourites/favourite_item.h"
#include "app/screens/favourites/favourites_screen_controller.h"
#include "app/screens/favourites/play_animation_button.h"
#include "app/state_manager.h"
#include "app_support/device_type_provider.h"
#include "app_support/loading_indicator.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

namespace KIVO::Animation::Testing {
namespace {

using State = App::StateManager::State;

/// The favourites screen as the app builds it, over the animation system's fakes: products 1001 and 1002 have
/// animations, 1003 has none.
class FavouritesScreenTest : public AnimationTest {
protected:
    FavouritesScreenTest() {
        MakeReady({"1001", "1002"});
        SceneObject::Create("ARCamera").AddComponent<Camera>();
        SceneObject& holder = SceneObject::Create("AnimationHolder");
        SceneObject& target = holder.CreateChild("Target");
        SceneObject& object = SceneObject::Create("AnimationDisplayer");
        // Kept inactive while its references are filled in, so that the displayer becomes active
        // with its system, parent and indicator already in place.
        object.SetActive(false);
        auto& displayer = object.AddComponent<AnimationDisplayer>();
        displayer.animSystem = system;
        displayer.targetParent = target.GetTransform();
        displayer.loadingIndicator = SceneObject::Create("Indicator").AddComponent<App::LoadingIndicator>();
        object.SetActive(true);

        // The favourites are stored before the screen is shown, since the screen makes its bubbles
        // from them.
        for (const char* number : {"1001", "1002", "1003"}) App::DataManager::Current().AddFavourite({number, ""});
        App::NetworkMonitor::SetHasNetworkConnection(true);
        states = SceneObject::Create("States").AddComponent<App::StateManager>();
        states->SetScreen(State::SCAN_CATALOG, SceneObject::Create("ScanScreen"));
        SceneObject& screen = App::BuildFavouritesScreen(*states);
        screen.SetActive(false);
        states->SetScreen(State::FAVOURITES, screen);
        controller = screen.GetComponent<App::FavouritesScreenController>();
        // Starting from the scan screen makes opening the favourites a real change of state and
        // gives the close button and the back key a screen to return to.
        states->ForceGoToState(State::SCAN_CATALOG);
        states->GoToFavourites();
        StepFor(1);
    }

    App::Bubble& BubbleOf(const std::string& number) {
        for (const Ref<App::Bubble>& bubble : controller->Bubbles())
            if (bubble->productNumber == number) return *bubble;
        // Throwing ends the test with the missing number in the message; callers can use the
        // returned reference without a check.
        throw std::runtime_error("no bubble " + number);
    }
    // Waits until the selection animation is over, so that the next call finds the bubbles at
    // rest.
    void Select(const std::string& number) {
        BubbleOf(number).Object().GetComponent<App::FavouriteItem>()->OnSelect();
        StepFor(0.6f);
    }

    Ref<App::StateManager> states;
    Ref<App::FavouritesScreenController> controller;
};

TEST_F(FavouritesScreenTest, OnlyTheChosenProductWithAnAnimationShowsAPlayButtonAndItOpensTheFullScreenView) {
    ASSERT_EQ(controller->Bubbles().size(), 3u);
    // Counts anew at each call, because every selection changes which buttons are active.
    const auto playButtonsShown = [&] {
        return std::ranges::count_if(controller->Bubbles(), [](const Ref<App::Bubble>& bubble) {
            return bubble->playAnimationButton->Object().ActiveSelf();
        });
    };
    Select("1003");
    EXPECT_EQ(playButtonsShown(), 0) << "a product without an animation has none";
    Select("1001");
    EXPECT_TRUE(BubbleOf("1001").playAnimationButton->IsVisible());
    Select("1002");
    EXPECT_FALSE(BubbleOf("1001").playAnimationButton->IsVisible()) << "hidden again when another is chosen";
    EXPECT_EQ(playButtonsShown(), 1);
    App::PlayAnimationButton& play = *BubbleOf("1002").playAnimationButton;
    ASSERT_TRUE(play.IsVisible());
    play.Play();
    App::BubbleDisplay& display = *controller->bubbleDisplay;
    // The display is visible as soon as Play returns, before the animation has been loaded. The
    // steps that follow finish the loading and give the view time to open.
    EXPECT_TRUE(display.IsVisible());
    ASSERT_TRUE(StepUntilIdle());
    StepFor(1);
    SceneObject* model = system->GetLoadedAnimation("1002");
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->ActiveInHierarchy());
    EXPECT_TRUE(system->IsPlaying("1002"));

    // While it shows, removals, further plays and the close button are ignored.
    controller->OnBubbleDroppedOverRemoveArea(BubbleOf("1001"));
    // An inactive darkener is the visible sign that the drop was ignored.
    EXPECT_FALSE(controller->darkener->ActiveSelf());
    // The handler is called directly because the button of 1001 is hidden while 1002 is chosen.
    // Stepping until idle then gives a wrongly accepted request the time to show itself.
    controller->PlayClickedHandler(BubbleOf("1001"));
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_FALSE(system->IsPlaying("1001"));
    controller->OnCloseButtonPressed();
    EXPECT_EQ(states->Current(), State::FAVOURITES);

    display.Hide();
    // Hide merely starts the closing. The same press is refused now and accepted 0.4 seconds
    // later, so the screen cannot be left halfway through the shrinking.
    controller->OnCloseButtonPressed();
    EXPECT_EQ(states->Current(), State::FAVOURITES) << "the circle still shrinks";
    StepFor(0.4f);
    controller->OnCloseButtonPressed();
    EXPECT_EQ(states->Current(), State::SCAN_CATALOG);
    EXPECT_EQ(system->GetLoadedAnimationsCount(), 0);
}

// The back key goes through the state manager and not through the close button, which is ignored
// while the view is open. Cleaning up therefore has to follow from leaving the screen itself.
TEST_F(FavouritesScreenTest, LeavingWithTheViewOpenUnloadsItAndPutsTheCameraBack) {
    Select("1001");
    BubbleOf("1001").playAnimationButton->Play();
    StepFor(1);
    ASSERT_TRUE(StepUntilIdle());
    Camera& camera = *FindObject("ARCamera")->GetComponent<Camera>();
    // The open view raises the camera's order to 2; the checks after leaving expect 0 and a solid
    // colour again.
    EXPECT_EQ(camera.order, 2);
    states->Back();  // the back key
    StepFor(1);
    EXPECT_EQ(camera.order, 0);
    EXPECT_EQ(camera.clear, CameraClear::SolidColor);
    EXPECT_EQ(system->GetLoadedAnimationsCount(), 0);
    EXPECT_FALSE(FindObject("BubbleDisplayControls"));
    // A moving flag left set would make the bubbles ignore taps the next time the screen is shown.
    EXPECT_FALSE(App::FavouriteItem::IsMoving());
}

}  // namespace
}  // namespace KIVO::Animation::Testing
