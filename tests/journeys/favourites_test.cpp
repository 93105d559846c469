#include <algorithm>
#include <cmath>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/data_manager.h"
#include "app/screens/favourites/favourite_item.h"
#include "app/screens/favourites/favourites_screen_controller.h"
#include "engine/scene/scene_object.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "journeys/catalog_app_journey.h"

namespace KIVO::Testing {
namespace {

const char* const NAMES[] = {"Crane", "Boat", "Rocket", "Castle", "Train", "Robot", "Plane", "Tower"};

class FavouritesJourney : public CatalogAppJourney {
protected:
    void Like(int count) {
        std::string list;
        for (int k = 0; k < count; ++k) {
            if (k > 0) list += ",";
            list += R"({"productNumber":")" + std::to_string(1001 + k) + R"(","name":")" + NAMES[k % 8] + "\"}";
        }
        SettingsStore::Current().SetString(App::DataManager::DATA_KEY, "{\"favouriteProducts\":[" + list + "]}");
        desk->ToggleCatalogue();  // the camera looks at the table, so no page takes the app to a product
    }

    App::FavouritesScreenController& Screen() {
        return *Find("FavouritesScreen").GetComponent<App::FavouritesScreenController>();
    }

    /// Opens the favourites from the scan screen and waits until every bubble stands in its cell.
    /// `pictures`: also waits until every bubble's picture has come, which a product without one never does.
    void OpenFavourites(size_t bubbles, bool pictures = true) {
        Tap("FavouritesButton");
        StepUntilShown("FavouritesScreen");
        ASSERT_TRUE(
            StepUntilFrames([&] { return Screen().Bubbles().size() == bubbles && !Screen().Appearing(); }, 60 * 12));
        StepFor(0.6f);
        // Their pictures are downloaded, and a bubble without one takes no selection.
        if (!pictures) return;
        ASSERT_TRUE(StepUntilReal([&] {
            return std::ranges::all_of(Screen().Bubbles(), [](const Ref<App::Bubble>& bubble) {
                const auto* item = bubble ? bubble->Object().GetComponent<App::FavouriteItem>() : nullptr;
                return !item || item->HasPicture();
            });
        }));
    }

    Vec2 Anchored(std::string_view name) { return UI::RectOf(Find(name)).AnchoredPosition(); }
    std::string Record(const std::string& product) {
        return SettingsStore::Current().GetString("storedIndex:" + product);
    }

    /// Presses on the bubble and carries it to `to` in small steps, holding it there a moment before letting go.
    void CarryTo(std::string_view bubble, Vec2 to) {
        const Vec2 from = PointOf(bubble);
        TouchDown(from);
        for (int k = 1; k <= 12; ++k) TouchMove(from + (to - from) * (static_cast<float>(k) / 12));
        Step(30);
        TouchUp(to);
        Step(2);
    }
};

TEST_F(FavouritesJourney, OnAPhoneTheBubblesZigzagFromTheCentreAndCanBeSwappedKeptAndRemoved) {
    Like(4);
    StartApp();
    GoToScanning();
    OpenFavourites(4);
    Screenshot("favourites");
    // Cells 3, 2, 4 and 1 of the one row, the even columns dropped.
    const float pad = Screen().padding;
    const struct {
        const char* bubble;
        float x, y;
    } cells[] = {{"Bubble 0", 1301.19f, -210},
                 {"Bubble 1", 937.46f, -672},
                 {"Bubble 2", 1664.92f, -672},
                 {"Bubble 3", 573.73f, -210}};
    for (const auto& cell : cells) {
        EXPECT_NEAR(Anchored(cell.bubble).x, pad + cell.x, 1) << cell.bubble;
        EXPECT_NEAR(Anchored(cell.bubble).y, cell.y, 1) << cell.bubble;
    }
    EXPECT_EQ(Record("1001"), "0:3:0");

    // The pictures are round like their bubbles: just inside a corner of the square picture, outside the round
    // holder, the bubble's own colour shows.
    {
        const Image shown = Capture();
        SceneObject& bubble = Find("Bubble 0");
        const Rect holder = UI::RectOf(*bubble.FindDescendant("Picture")).ScreenRect();
        const Rect picture = UI::RectOf(*bubble.FindDescendant("ProductImage")).ScreenRect();
        const float half = std::min(picture.width, picture.height) / 2;
        ASSERT_GT(half * std::sqrt(2.0f) * 0.93f, holder.width / 2 + 2) << "the corner lies outside the round";
        const Vec2 corner = holder.Center() + Vec2(-half, half) * 0.93f;
        EXPECT_THAT(shown.At(int(corner.x), int(corner.y)), IsNear(bubble.GetComponent<UI::Image>()->color, 40));
    }

    // Chosen, and another chosen: only the chosen one carries a play button.
    Tap("Bubble 0");
    StepFor(0.6f);
    EXPECT_EQ(Screen().Selected()->productNumber, "1001");
    EXPECT_GT(Find("Bubble 0").GetTransform().LocalScale().x, Find("Bubble 1").GetTransform().LocalScale().x);
    ASSERT_NE(Find("Bubble 0").FindDescendant("PlayButton"), nullptr);
    EXPECT_TRUE(Find("Bubble 0").FindDescendant("PlayButton")->ActiveSelf());
    Tap("Bubble 2");
    StepFor(0.6f);
    Screenshot("favourites-selected");
    EXPECT_EQ(Screen().Selected()->productNumber, "1003");
    EXPECT_FALSE(Find("Bubble 0").FindDescendant("PlayButton")->ActiveSelf());
    EXPECT_TRUE(Find("Bubble 2").FindDescendant("PlayButton")->ActiveSelf());
    Tap("Bubble 2");
    StepFor(0.6f);
    EXPECT_EQ(Screen().Selected(), nullptr);

    // Bubble 1 dropped on bubble 0: they trade cells and orders.
    CarryTo("Bubble 1", PointOf("Bubble 0"));
    StepFor(0.6f);
    EXPECT_EQ(Record("1001"), "0:2:1");
    EXPECT_EQ(Record("1002"), "0:3:0");
    EXPECT_NEAR(Anchored("Bubble 1").x, pad + 1301.19f, 1);
    EXPECT_NEAR(Anchored("Bubble 0").x, pad + 937.46f, 1);
    EXPECT_FALSE(App::Bubble::IsMoving());

    // Dropped on the remove area, kept: back in its cell. Then removed: the highest order fills its cell.
    const auto dropOnRemoveArea = [&](std::string_view bubble) {
        const Vec2 from = PointOf(bubble);
        TouchDown(from);
        TouchMove(from + Vec2(0, 40));
        StepFor(0.5f);
        const Vec2 area = PointOf("RemoveArea");
        for (int k = 1; k <= 12; ++k) TouchMove(from + (area - from) * (static_cast<float>(k) / 12));
        Step(20);
        TouchUp(area);
        StepFor(1);
    };
    dropOnRemoveArea("Bubble 2");
    Screenshot("remove-dialog");
    // The question names the product as the catalogue does, not by the name stored with the favourite.
    EXPECT_NE(Find("Question").GetComponent<UI::Label>()->Text().find("Harbour Crane"), std::string::npos)
        << Find("Question").GetComponent<UI::Label>()->Text();
    Tap("KeepButton");
    StepFor(0.6f);
    EXPECT_NEAR(Anchored("Bubble 2").x, pad + 1664.92f, 1);
    EXPECT_EQ(App::DataManager::Current().Favourites().size(), 4u);
    // Kept, it is a bubble like the others again: it takes a tap.
    Tap("Bubble 2");
    StepFor(0.6f);
    ASSERT_NE(Screen().Selected(), nullptr);
    EXPECT_EQ(Screen().Selected()->productNumber, "1003");
    Tap("Bubble 2");
    StepFor(0.6f);

    dropOnRemoveArea("Bubble 0");
    Tap("RemoveButton");
    StepFor(0.8f);
    EXPECT_FALSE(App::DataManager::Current().IsFavourite("1001"));
    EXPECT_EQ(Record("1001"), "");
    EXPECT_EQ(Record("1004"), "0:2:1") << "the last in order takes the freed cell";
    EXPECT_NEAR(Anchored("Bubble 3").x, pad + 937.46f, 1);
    EXPECT_FALSE(App::Bubble::IsMoving());

    // The arrangement survives a restart.
    RestartApp();
    GoToScanning();
    OpenFavourites(3);
    EXPECT_EQ(Record("1002"), "0:3:0");
    for (const Ref<App::Bubble>& bubble : Screen().Bubbles()) {
        const std::string& number = bubble->productNumber;
        const float expected = number == "1002" ? 1301.19f : number == "1004" ? 937.46f : 1664.92f;
        EXPECT_NEAR(UI::RectOf(bubble->Object()).AnchoredPosition().x, pad + expected, 1) << number;
    }

    // Removing the last one goes back by itself, with the trash button this time.
    App::FavouritesScreenController& screen = Screen();
    for (int left = 3; left > 0; --left) {
        // A bubble is chosen once it stands still and its picture has come, which can take a while on a busy machine.
        ASSERT_TRUE(StepUntilReal([&] {
            const auto* item = screen.Bubbles().front()->Object().GetComponent<App::FavouriteItem>();
            return !App::Bubble::IsMoving() && (!item || item->HasPicture());
        }));
        Tap(screen.Bubbles().front()->Object().Name());
        StepFor(0.6f);
        Tap("TrashButton");
        StepFor(1);
        Tap("RemoveButton");
        StepFor(0.3f);
    }
    StepUntilShown("ScanCatalogScreen");
    EXPECT_TRUE(App::DataManager::Current().Favourites().empty());
}

TEST_F(FavouritesJourney, LeavingWhileBubblesAppearLeavesNothingBehind) {
    Like(8);
    StartApp();
    GoToScanning();
    Tap("FavouritesButton");
    StepUntilShown("FavouritesScreen");
    Step(8);
    ASSERT_TRUE(Screen().Appearing());
    Tap("BackButton");
    StepUntilShown("ScanCatalogScreen");
    Step(30);
    EXPECT_EQ(FindObject("Bubble 7"), nullptr);
    EXPECT_FALSE(App::Bubble::IsMoving());
}

class TabletFavourites : public FavouritesJourney {
protected:
    TabletFavourites() { host.SetScreen(1024, 768, 132); }
};

TEST_F(TabletFavourites, ThreeRowsInterlockAroundTheCentreCell) {
    Like(8);
    StartApp();
    GoToScanning();
    OpenFavourites(8);
    Screenshot("favourites-tablet");
    // Cells 10, 17, 3, 11 ... of seven columns; odd columns dropped by half a cell of 380. The first bubble takes
    // the centre cell, which stands in the middle of the view where the view is wider than the bubbles reach.
    const struct {
        const char* bubble;
        float x, y;
    } cells[] = {{"Bubble 0", 1177.27f, -760},
                 {"Bubble 1", 1177.27f, -1140},
                 {"Bubble 2", 1177.27f, -380},
                 {"Bubble 3", 1506.36f, -570}};
    const float pad = Anchored("Bubble 0").x - cells[0].x;
    EXPECT_GE(pad, Screen().padding - 1);
    EXPECT_NEAR(PointOf("Bubble 0").x, PointOf("BubbleScroller").x, 2);
    for (const auto& cell : cells) {
        EXPECT_NEAR(Anchored(cell.bubble).x, pad + cell.x, 1) << cell.bubble;
        EXPECT_NEAR(Anchored(cell.bubble).y, cell.y, 1) << cell.bubble;
    }
}

TEST_F(FavouritesJourney, AHundredFavouritesCanAllBeReachedByScrolling) {
    Like(100);
    StartApp();
    GoToScanning();
    OpenFavourites(100, false);
    for (const char* bubble : {"Bubble 99", "Bubble 5"}) {
        const float direction = std::string(bubble) == "Bubble 99" ? -1 : 1;
        for (int k = 0; k < 200 && !WhyNotTappable(bubble).empty(); ++k)
            DragAt(PointOf("BubbleScroller"), {direction * 300, 0});
        EXPECT_EQ(WhyNotTappable(bubble), "") << bubble;
        if (std::string(bubble) == "Bubble 99") Screenshot("favourites-many");
    }
}

}  // namespace
}  // namespace KIVO::Testing
