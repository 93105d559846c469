#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/data_manager.h"
#include "app/screens/favourites/favourite_item.h"
#include "app/screens/favourites/favourites_screen_controller.h"
#include "app_support/audio_player.h"
#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"
#include "journeys/catalog_app_journey.h"

namespace KIVO::Testing {
namespace {

constexpr int RATE = 22050;
constexpr double HEARD = 300;  ///< a loudness of the mix above this is a sound; our quietest is about 1,500
constexpr double SILENT = 50;

/// The app as a child hears it, through the mixer's loopback output.
class Sounds : public CatalogAppJourney {
protected:
    Sounds() { AudioMixer::Current().UseLoopback(RATE); }

    /// Steps on for `seconds`, mixing each frame's sound as it goes, and gives the loudness of the last tenth of a
    /// second. `appOnly` mutes the models' own sounds first, so that only the app's player is heard.
    double Listen(bool appOnly, float seconds = 0.2f) {
        if (appOnly) {
            for (AudioSource* source : FindComponents<AudioSource>(true))
                if (!source->Object().GetComponent<App::AudioPlayer>()) source->mute = true;
        }
        std::vector<int16_t> mix;
        for (int frame = 0; frame < std::lround(seconds / FRAME_SECONDS); ++frame) {
            Step();
            const std::vector<int16_t> part = AudioMixer::Current().Render(std::lround(RATE * FRAME_SECONDS));
            mix.insert(mix.end(), part.begin(), part.end());
        }
        const size_t tenth = std::min(mix.size(), size_t(RATE / 10 * 2));  // two channels
        double sum = 0;
        for (size_t k = mix.size() - tenth; k < mix.size(); ++k) sum += double(mix[k]) * mix[k];
        return tenth == 0 ? 0 : std::sqrt(sum / double(tenth));
    }

    /// Heard at once after `action`, and silent again a second later.
    void ExpectHeardThenSilent(const std::string& what, const std::function<void()>& action) {
        EXPECT_LT(Listen(true), SILENT) << "before " << what;
        action();
        EXPECT_GT(Listen(true, 0.1f), HEARD) << what;
        EXPECT_LT(Listen(true, 1), SILENT) << "a second after " << what;
    }

    App::FavouritesScreenController& Favourites() {
        return *Find("FavouritesScreen").GetComponent<App::FavouritesScreenController>();
    }
};

TEST_F(Sounds, EachActionIsHeardAndFallsSilentWhenItShould) {
    StartApp();
    GoToScanning();
    ASSERT_TRUE(StepUntilReal([&] { return ModelShown() == "1001"; }));

    // The second spread's static sailing boat comes after its two animated models; it builds to its own tune,
    // which fades in.
    desk->NextSpread();
    ASSERT_TRUE(StepUntilReal([&] { return ModelShown() == "1003"; }));
    StepUntilShown("NextButton");
    for (const char* next : {"1004", "1002"}) {
        Tap("NextButton");
        ASSERT_TRUE(StepUntilReal([&] { return ModelShown() == next; })) << next;
    }
    StepFor(1.4f);
    EXPECT_GT(Listen(false), HEARD) << "the static model's tune";

    ExpectHeardThenSilent("a like", [&] { Tap("LikeButton"); });
    ExpectHeardThenSilent("an unlike", [&] { Tap("LikeButton"); });
    ASSERT_TRUE(App::DataManager::Current().Favourites().empty());

    // Liked again, and off to the favourites: the model and its tune are put away.
    Tap("LikeButton");
    StepFor(3);
    Tap("FavouritesButton");
    StepUntilShown("FavouritesScreen");
    ASSERT_TRUE(StepUntilReal([&] {
        const auto& bubbles = Favourites().Bubbles();
        if (bubbles.size() != 1 || Favourites().Appearing() || App::Bubble::IsMoving()) return false;
        const auto* item = bubbles.front()->Object().GetComponent<App::FavouriteItem>();
        return !item || item->HasPicture();
    }));
    StepFor(0.6f);
    EXPECT_LT(Listen(false), SILENT) << "nothing plays behind the favourites";

    Tap("Bubble 0");
    StepFor(0.6f);
    Tap("TrashButton");
    StepFor(1);
    ExpectHeardThenSilent("a removal", [&] { Tap("RemoveButton"); });

    // Back on the scan screen, and on to the catalogue countries: a country tapped chimes like a like.
    StepUntilShown("ProductScreen");
    desk->ToggleCatalogue();
    StepUntilShown("ScanCatalogScreen", 300);
    Tap("CatalogChangeButton");
    StepUntilShown("CatalogChangeScreen");
    Step(10);
    ExpectHeardThenSilent("a country tapped", [&] { Tap("Country en_GB"); });
}

}  // namespace
}  // namespace KIVO::Testing
