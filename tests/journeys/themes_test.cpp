/*
 * Drives the app through its themes screen: from a theme tile to the product viewer and back, from
 * an offline first start to the loaded catalogue, and on a wide tablet screen. Each journey sets
 * up desk, services and screen before StartApp, then taps objects by name and waits for the next
 * named object before going on.
 */
#include <gtest/gtest.h>

#include "app/data_manager.h"
#include "engine/scene/scene_object.h"
#include "journeys/catalog_app_journey.h"

namespace KIVO::Testing {
namespace {

using Themes = CatalogAppJourney;

TEST_F(Themes, ACatalogueThemeOpensTheFreeViewerAndBackLeadsToTheThemes) {
    // With the catalogue left open on the desk, scanning would lead to a product without a tap,
    // and the themes button would not be reached.
    desk->ToggleCatalogue();
    StartApp();
    GoToScanning();
    Tap("ThemesButton");
    StepUntilShown("ThemesScreen");
    // The catalogue's four themes, each with its downloaded picture.
    ASSERT_TRUE(StepUntilReal([] { return FindObject("ThemeButton3") != nullptr; }));
    StepFor(1);
    Screenshot("themes");
    // FindObject passes over hidden objects too, so null means gone or merely hidden.
    EXPECT_EQ(FindObject("ScanCatalogScreen"), nullptr);
    EXPECT_EQ(FindObject("ThemeButton_Offline-Theme-1"), nullptr) << "the placeholders have made way";

    Tap("ThemeButton0");
    StepUntilShown("ProductScreen");
    ASSERT_TRUE(StepUntilReal([&] { return !ModelShown().empty(); }));
    StepFor(1.5f);
    Screenshot("product-free");
    // Read again after the wait, so that the like is checked against the product on show when the
    // button is tapped.
    const std::string shown = ModelShown();
    ASSERT_FALSE(shown.empty());
    Tap("LikeButton");
    EXPECT_TRUE(App::DataManager::Current().IsFavourite(shown)) << "a catalogue product can be liked";

    Tap("BackButton");
    StepUntilShown("ThemesScreen");
    EXPECT_EQ(FindObject("ProductScreen"), nullptr);
    Tap("BackToScanButton");
    StepUntilShown("ScanCatalogScreen");
}

TEST_F(Themes, AFirstStartOfflineShowsThePlaceholdersAndTheCatalogueComesByItselfWhenTheServicesAreBack) {
    // Both are set before StartApp, so that even the first load finds no network.
    services.Stop();
    host.reachability = Reachability::NotReachable;
    desk->ToggleCatalogue();
    StartApp();
    GoToScanning();
    Tap("ThemesButton");
    StepUntilShown("ConnectionDroppedBanner");
    StepUntilShown("ThemeButton_Offline-Theme-11");
    Step(40);
    Screenshot("themes-offline");
    // The packaged theme is the one tile that takes a tap; the others wait for the network.
    EXPECT_NE(WhyNotTappable("ThemeButton_Offline-Theme-1"), "");
    Tap("ThemeButton_Offline-Theme-0");
    StepUntilShown("ProductScreen");
    Tap("BackButton");
    StepUntilShown("ThemesScreen");

    services.Start();
    host.reachability = Reachability::ViaLocalNetwork;
    ASSERT_TRUE(StepUntilReal([] { return FindObject("ThemeButton3") != nullptr; }, 60, 120))
        << "the catalogue's themes replace the placeholders once it has loaded";
    EXPECT_EQ(FindObject("ThemeButton_Offline-Theme-0"), nullptr);
}

class TabletThemes : public CatalogAppJourney {
protected:
    TabletThemes() { host.SetScreen(1024, 768, 132); }
};

TEST_F(TabletThemes, ATabletOnItsSideShowsMoreTilesARow) {
    desk->ToggleCatalogue();
    StartApp();
    GoToScanning();
    Tap("ThemesButton");
    StepUntilShown("ThemesScreen");
    ASSERT_TRUE(StepUntilReal([] { return FindObject("ThemeButton3") != nullptr; }));
    StepFor(1);
    Screenshot("themes-tablet");
    // Tiles 0 and 3 at the same height mean at least four tiles in the row.
    EXPECT_LT(std::abs(PointOf("ThemeButton0").y - PointOf("ThemeButton3").y), 1.f);
}

}  // namespace
}  // namespace KIVO::Testing
