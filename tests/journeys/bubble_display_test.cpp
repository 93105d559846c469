/*
 * Plays a liked product's animation full-screen from its bubble in the favourites, once with the
 * camera on a printed page and once in the viewer opened from a theme. Both tests store the likes
 * before the app starts, bring a model up on the product screen and then share one round trip
 * through the favourites. That trip checks which screen can be tapped and the AR camera's order
 * while the animation is open and after it closes. Each test ends by waiting for a model to be
 * shown on the product screen again.
 */
#include "app/screens/favourites/bubble_display.h"

#include <string>

#include <gtest/gtest.h>

#include "animation/animation_displayer.h"
#include "app/data_manager.h"
#include "app/screens/favourites/favourites_screen_controller.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/settings/settings_store.h"
#include "journeys/catalog_app_journey.h"

namespace KIVO::Testing {
namespace {

/// Plays a favourite's animation full-screen from the favourites, reached from the product screen.
class BubbleDisplayJourney : public CatalogAppJourney {
protected:
    /// 1001 to 1003 liked, in that order.
    void LikeThree() {
        SettingsStore::Current().SetString(
            App::DataManager::DATA_KEY,
            R"({"favouriteProducts":[{"productNumber":"1001"},{"productNumber":"1002"},{"productNumber":"1003"}]})");
    }

    App::FavouritesScreenController& Screen() {
        return *Find("FavouritesScreen").GetComponent<App::FavouritesScreenController>();
    }
    Animation::AnimationDisplayer& Displayer() {
        return *Find("AnimationDisplayer").GetComponent<Animation::AnimationDisplayer>();
    }

    /// From the product screen to the favourites, the centre bubble (1001) selected, its play button pressed and
    /// its animation shown; then closed again and back to the product screen.
    void PlayFromABubbleAndComeBack(const std::string& screenshot) {
        Tap("FavouritesButton");
        StepUntilShown("FavouritesScreen");
        // The count alone is not enough: the bubbles may all exist while they are still appearing,
        // and the tap below needs them in place.
        ASSERT_TRUE(StepUntilFrames([&] { return Screen().Bubbles().size() == 3 && !Screen().Appearing(); }, 600));
        StepFor(0.6f);
        Tap("Bubble 0");
        StepUntilShown("PlayButton", 120);
        StepFor(1.2f);
        Tap("PlayButton");
        EXPECT_TRUE(Screen().bubbleDisplay->IsVisible());
        // The id and an active object are both required, so an animation that is named but not yet
        // on show does not pass. The wait runs in real time, since a model may have to be
        // downloaded.
        ASSERT_TRUE(StepUntilReal([&] {
            SceneObject* model = Displayer().CurrentStandaloneAnimationGO();
            return Displayer().CurrentStandaloneAnimationId() == "1001" && model && model->ActiveInHierarchy();
        }));
        StepFor(2);
        Screenshot(screenshot);
        EXPECT_EQ(Find("ARCamera").GetComponent<Camera>()->order, 2);
        // WhyNotTappable gives "" for something that can be tapped, so any reason at all passes
        // here.
        EXPECT_NE(WhyNotTappable("BackButton"), "") << "the favourites' own close button is out of reach";
        Tap("CloseDisplayButton");
        StepFor(0.5f);
        EXPECT_FALSE(Screen().bubbleDisplay->CircleActive());
        EXPECT_EQ(Find("ARCamera").GetComponent<Camera>()->order, 0);
        Tap("BackButton");
        StepUntilShown("ProductScreen");
    }
};

TEST_F(BubbleDisplayJourney, FromCameraModeAFavouritePlaysFullScreenAndTheProductGoesOnAfterwards) {
    LikeThree();
    StartApp();
    GoToScanning();
    ASSERT_TRUE(StepUntilReal([&] { return ModelShown() == "1001"; }));
    PlayFromABubbleAndComeBack("bubble-display");
    ASSERT_TRUE(StepUntilReal([&] { return !ModelShown().empty(); }));
    StepFor(1);
    Screenshot("bubble-display-back-camera");
}

TEST_F(BubbleDisplayJourney, FromTheFreeViewerAFavouritePlaysFullScreenAndTheViewerGoesOnAfterwards) {
    LikeThree();
    // Turns the camera to the bare table, so that no page is recognised and the product is reached
    // through a theme instead.
    desk->ToggleCatalogue();
    StartApp();
    GoToScanning();
    Tap("ThemesButton");
    ASSERT_TRUE(StepUntilReal([] { return FindObject("ThemeButton0") != nullptr; }));
    StepFor(1);
    Tap("ThemeButton0");
    StepUntilShown("ProductScreen");
    ASSERT_TRUE(StepUntilReal([&] { return !ModelShown().empty(); }));
    // The theme decides which product comes first, so its number is noted here and compared after
    // the trip.
    const std::string shown = ModelShown();
    PlayFromABubbleAndComeBack("bubble-display-free");
    ASSERT_TRUE(StepUntilReal([&] { return ModelShown() == shown; })) << "the viewer shows " << shown << " again";
    StepFor(1);
    Screenshot("bubble-display-back-free");
}

}  // namespace
}  // namespace KIVO::Testing
