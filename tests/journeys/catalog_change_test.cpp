#include <string>

#include <gtest/gtest.h>

#include "app/main_manager.h"
#include "app/screens/catalog_change_screen_controller.h"
#include "core/localization/localization_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"
#include "journeys/catalog_app_journey.h"
#include "vision/cameras/desk_camera.h"

namespace KIVO::Testing {
namespace {

using App::CatalogChangeScreenController;

class CatalogChange : public CatalogAppJourney {
protected:
    void OpenCatalogChange() {
        Tap("CatalogChangeButton");
        StepUntilShown("CatalogChangeScreen");
        Step(10);
    }
    static std::string AppLanguage() { return Core::LocalizationManager::Instance()->CurrentLocale().Language(); }
    std::string HeaderName() { return Find("HeaderOption").FindDescendant("Name")->GetComponent<UI::Label>()->Text(); }
};

TEST_F(CatalogChange, AnotherCountryRestartsTheCatalogueInItsLanguageAndTheSameOneSimplyGoesBack) {
    CatalogChangeScreenController::SaveCatalogLocaleToStorage("en_GB");
    desk->ToggleCatalogue();
    StartApp();
    GoToScanning();
    OpenCatalogChange();
    Screenshot("catalog-change");
    EXPECT_EQ(HeaderName(), "United Kingdom");
    EXPECT_TRUE(Find("Country en_GB").FindDescendant("CheckMark")->ActiveSelf());

    // There and back again before leaving: no restart.
    Tap("Country de_DE");
    EXPECT_EQ(HeaderName(), "Deutschland");
    Tap("Country en_GB");
    Tap("BackButton");
    StepUntilShown("ScanCatalogScreen");
    EXPECT_EQ(FindObject("WelcomeScreen"), nullptr);

    OpenCatalogChange();
    Tap("Country de_AT");
    EXPECT_EQ(CatalogChangeScreenController::GetCatalogLocaleFromStorage(), "de_AT");
    Press(Key::Escape);  // the device's back key, like the screen's own
    StepUntilShown("WelcomeScreen");
    GoToScanning();
    EXPECT_EQ(AppLanguage(), "de");
    EXPECT_NE(Find("ScanText1HY").GetComponent<UI::Label>()->Text().find("Öffne"), std::string::npos);
    Screenshot("catalog-change-german");
}

TEST_F(CatalogChange, ARightToLeftCountryIsListedAndChosenLikeAnyOther) {
    CatalogChangeScreenController::SaveCatalogLocaleToStorage("de_DE");
    desk->ToggleCatalogue();
    StartApp();
    GoToScanning();
    OpenCatalogChange();
    EXPECT_EQ(AppLanguage(), "de");
    for (int k = 0; k < 20 && !WhyNotTappable("Country he_IL").empty(); ++k) DragAt(PointOf("CountryList"), {0, 300});
    Tap("Country he_IL");
    EXPECT_EQ(HeaderName(), "ישראל");
    Screenshot("catalog-change-hebrew");
    Tap("BackButton");
    StepUntilShown("WelcomeScreen");
    GoToScanning();
    EXPECT_EQ(AppLanguage(), "he");
}

TEST_F(CatalogChange, TheNewCountrysCatalogueIsBuiltAndItsPagesAreRecognisedWhileTheOldOnesAreNot) {
    CatalogChangeScreenController::SaveCatalogLocaleToStorage("en_GB");
    StartApp();
    GoToScanning();
    ASSERT_TRUE(StepUntilReal([&] { return ModelShown() == "1001"; })) << "the British pages are recognised";
    // Page 10, which only the British catalogue has: recognised, with nothing to show yet.
    for (int spread = 0; spread < 5; ++spread) desk->NextSpread();
    StepUntilShown("ComingSoon", 300);
    desk->ToggleCatalogue();
    StepUntilShown("ScanCatalogScreen");

    OpenCatalogChange();
    Tap("Country de_DE");
    Tap("BackButton");
    StepUntilShown("WelcomeScreen");
    GoToScanning();
    EXPECT_EQ(AppLanguage(), "de");
    EXPECT_EQ(App::MainManager::Instance()->catalogName.substr(5), "1hy_de-de");

    // The British page 10 on the desk again: the German catalogue has no such page.
    desk->ToggleCatalogue();
    StepFor(5);
    EXPECT_EQ(FindObject("ProductScreen"), nullptr);
    Screenshot("catalog-change-old-page");

    // The German catalogue on the desk, pages 2 and 3: the space station's 1009 and the farm's 1012. The camera is
    // chosen when the app starts, so it starts again, with the German choice kept.
    desk = std::make_shared<Vision::DeskCamera>(DemoPages("de-de"), false);
    desk->NextSpread();
    RestartApp();
    // The drawing belongs to the engine: the new one draws with a renderer of its own.
    renderer.reset();
    renderer.emplace(*surface);
    GoToScanning();
    StepUntilShown("ProductScreen");
    ASSERT_TRUE(StepUntilReal([&] { return ModelShown() == "1009" || ModelShown() == "1012"; }))
        << "the German pages are recognised";
    StepFor(2);
    Screenshot("catalog-change-recognised");
}

class TabletCatalogChange : public CatalogChange {
protected:
    TabletCatalogChange() { host.SetScreen(1024, 768, 132); }
};

TEST_F(TabletCatalogChange, OnATabletOnItsSideEveryCountryCanBeReached) {
    CatalogChangeScreenController::SaveCatalogLocaleToStorage("de_CH");
    desk->ToggleCatalogue();
    StartApp();
    GoToScanning();
    OpenCatalogChange();
    Screenshot("catalog-change-tablet");
    EXPECT_EQ(HeaderName(), "Schweiz");
    for (int k = 0; k < 20 && !WhyNotTappable("Country ar_SA").empty(); ++k) DragAt(PointOf("CountryList"), {0, 300});
    EXPECT_EQ(WhyNotTappable("Country ar_SA"), "");
}

}  // namespace
}  // namespace KIVO::Testing
