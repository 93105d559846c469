#include <gtest/gtest.h>

#include "app/data_manager.h"
#include "engine/scene/scene_object.h"
#include "journeys/catalog_app_journey.h"

namespace KIVO::Testing {
namespace {

using Themes = CatalogAppJourney;

TEST_F(Themes, ThePackagedThemeOpensTheFreeViewerAndBackLeadsToTheThemes) {
    desk->ToggleCatalogue();
    StartApp();
    GoToScanning();
    Tap("ThemesButton");
    StepUntilShown("ThemesScreen");
    Step(10);
    Screenshot("themes");
    EXPECT_EQ(FindObject("ScanCatalogScreen"), nullptr);
    // The placeholders after the first wait for the network.
    EXPECT_NE(WhyNotTappable("ThemeButton_Offline-Theme-1"), "");

    Tap("ThemeButton_Offline-Theme-0");
    StepUntilShown("ProductScreen");
    ASSERT_TRUE(StepUntilFrames([&] { return ModelShown() == 1001; }, 60));
    StepFor(3);
    Screenshot("product-free");
    Tap("NextButton");
    EXPECT_EQ(ModelShown(), 1002);
    Tap("LikeButton");
    EXPECT_FALSE(App::DataManager::Current().IsFavourite("1002")) << "placeholder products cannot be liked";

    Tap("BackButton");
    StepUntilShown("ThemesScreen");
    EXPECT_EQ(FindObject("ProductScreen"), nullptr);
    Tap("BackToScanButton");
    StepUntilShown("ScanCatalogScreen");
}

TEST_F(Themes, OfflineTheBannerShowsOverThePlaceholderThemes) {
    host.reachability = Reachability::NotReachable;
    desk->ToggleCatalogue();
    StartApp();
    GoToScanning();
    Tap("ThemesButton");
    StepUntilShown("ConnectionDroppedBanner");
    Step(40);
    Screenshot("themes-offline");
    Tap("ThemeButton_Offline-Theme-0");
    ASSERT_TRUE(StepUntilFrames([&] { return ModelShown() == 1001; }, 60)) << "the packaged theme plays offline";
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
    Step(10);
    Screenshot("themes-tablet");
    EXPECT_LT(std::abs(PointOf("ThemeButton_Offline-Theme-0").y - PointOf("ThemeButton_Offline-Theme-3").y), 1.f);
}

}  // namespace
}  // namespace KIVO::Testing
