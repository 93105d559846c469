/*
 * Plays through the scan screen and its neighbours with a simulated desk, camera permission,
 * connection and services, from a refused camera to a change of language. What must hold from the
 * first frame, such as permissions, stored country or a lost connection, is set before StartApp;
 * GoToScanning then leads past the opening screens. The catalogue starts out on the desk, so a
 * test that has to stay on the scan screen takes it away first with ToggleCatalogue. Likes and the
 * chosen country are kept in stored data, which RestartApp leaves in place.
 */
#include <gmock/gmock.h>

#include "app/catalog_app.h"
#include "app/data_manager.h"
#include "core/localization/localization_manager.h"
#include "engine/host/host.h"
#include "engine/scene/scene_object.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/theme.h"
#include "journeys/catalog_app_journey.h"

namespace KIVO::Testing {
namespace {

using Scanning = CatalogAppJourney;

TEST_F(Scanning, TheCameraRefusedIsAskedForOnceAndWorksOnceGranted) {
    host.permissions.clear();
    // With the catalogue in view, the granted camera could find a page and leave for the product
    // screen before ScanMessage is seen.
    desk->ToggleCatalogue();
    StartApp();
    GoToScanning();
    StepUntilShown("NoCameraPermissionMessage");
    Step(30);
    Screenshot("scan-no-camera");
    // Comparing the whole list proves a single request: a repeat during the 30 steps above would
    // add a second entry. It is read before the button is tapped, so it covers only what the app
    // asks unprompted.
    EXPECT_EQ(host.permissionRequests, std::vector<std::string>{CAMERA_PERMISSION_NAME});
    EXPECT_EQ(FindObject("ScanMessage"), nullptr);

    host.permissions.insert(CAMERA_PERMISSION_NAME);
    Tap("AllowCameraButton");
    StepUntilShown("ScanMessage", 30);
    EXPECT_EQ(FindObject("NoCameraPermissionMessage"), nullptr);
    // Puts the catalogue back; reaching the product screen shows that the camera now really serves
    // scanning, not just that the message changed.
    desk->ToggleCatalogue();
    StepUntilShown("ProductScreen", 300);
}

TEST_F(Scanning, ASpreadWithoutModelsSaysComingSoonAndHasNoLikeButton) {
    StartApp();
    GoToScanning();
    StepUntilShown("ProductScreen", 300);
    // Each turn moves two pages on: four turns reach pages 8 and 9, the fifth page 10.
    for (int spread = 0; spread < 5; ++spread) desk->NextSpread();  // page 10, which shows no product yet
    StepUntilShown("ComingSoon", 300);
    Step(5);
    Screenshot("coming-soon");
    EXPECT_EQ(ModelShown(), "");
    EXPECT_EQ(FindObject("LikeButton"), nullptr);
    desk->PreviousSpread();  // pages 8 and 9: the animated 1012 before the static 1011
    ASSERT_TRUE(StepUntilReal([&] { return ModelShown() == "1012"; }));
    EXPECT_EQ(FindObject("ComingSoon"), nullptr);
}

TEST_F(Scanning, AnUnlikeWhileTheHeartRisesStopsIt) {
    StartApp();
    GoToScanning();
    ASSERT_TRUE(StepUntilReal([&] { return ModelShown() == "1001"; }));
    Tap("LikeButton");
    Step(3);
    // Without a heart in flight here, the checks below for its absence would pass without testing
    // anything.
    ASSERT_NE(FindObject("FlyingHeart"), nullptr);
    Tap("LikeButton");
    EXPECT_EQ(FindObject("FlyingHeart"), nullptr);
    EXPECT_FALSE(App::DataManager::Current().IsFavourite("1001"));
    // Leaves time for a rise that was only hidden, not ended, to show itself again.
    StepFor(1);
    EXPECT_EQ(FindObject("FlyingHeart"), nullptr) << "the stopped rise does not come back";
}

TEST_F(Scanning, ALikeSurvivesARestart) {
    StartApp();
    GoToScanning();
    ASSERT_TRUE(StepUntilReal([&] { return ModelShown() == "1001"; }));
    Tap("LikeButton");
    ASSERT_TRUE(App::DataManager::Current().IsFavourite("1001"));

    RestartApp();
    // Checked before scanning starts, so the answer can only come from what the earlier run
    // stored.
    EXPECT_TRUE(App::DataManager::Current().IsFavourite("1001"));
    GoToScanning();
    ASSERT_TRUE(StepUntilReal([&] { return ModelShown() == "1001"; }));
    // The heart is a label in the button whose text is the icon's glyph, so comparing texts tells
    // which icon is drawn.
    EXPECT_EQ(FindObject("LikeButton")->FindDescendant("Icon")->GetComponent<UI::Label>()->Text(),
              UI::IconText(UI::Icon::Favorite));
    // A second tap unlikes it, and that is kept too.
    Tap("LikeButton");
    RestartApp();
    EXPECT_FALSE(App::DataManager::Current().IsFavourite("1001"));
}

TEST_F(Scanning, OfflineTheBannerShowsAndScanningWaitsUntilTheConnectionIsBack) {
    services.Stop();
    host.reachability = Reachability::NotReachable;
    StartApp();
    GoToScanning();
    StepUntilShown("ConnectionDroppedBanner");
    StepUntilShown("OfflineMessage");
    // The catalogue lies on the desk all this time, so these frames would let a scan that still
    // ran find its page.
    Step(40);
    Screenshot("scan-offline");
    EXPECT_EQ(FindObject("ScanMessage"), nullptr);
    EXPECT_EQ(FindObject("ProductScreen"), nullptr) << "no page is looked for while offline";
    // The camera view stands still behind the notice, blurred.
    const SceneObject* blur = FindObject("CameraBlur");
    ASSERT_NE(blur, nullptr);
    EXPECT_NE(blur->GetComponent<UI::RawImage>()->texture, nullptr);

    // The services answer before the connection is reported back, so that the app's first request
    // after the news can succeed.
    services.Start();
    host.reachability = Reachability::ViaLocalNetwork;
    StepUntilShown("ConnectionRestoredBanner", 400);
    EXPECT_EQ(FindObject("ConnectionDroppedBanner"), nullptr);
    EXPECT_EQ(FindObject("CameraBlur"), nullptr) << "the live view again";
    StepUntilShown("ProductScreen", 300);
    ASSERT_TRUE(StepUntilFrames([] { return FindObject("ConnectionRestoredBanner") == nullptr; }, 400));
}

TEST_F(Scanning, BackFromTheFavouritesAfterTheConnectionWentEndsOnTheScanScreenWithNoModelOverIt) {
    StartApp();
    GoToScanning();
    ASSERT_TRUE(StepUntilReal([&] { return ModelShown() == "1001"; }));
    Tap("LikeButton");
    StepFor(3);
    Tap("FavouritesButton");
    StepUntilShown("FavouritesScreen");
    services.Stop();
    host.reachability = Reachability::NotReachable;
    StepUntilShown("ConnectionDroppedBanner", 400);
    Tap("BackButton");
    StepUntilShown("ScanCatalogScreen");
    // A few more frames, in which a model or product screen left behind would show. Being offline
    // keeps the catalogue, still on the desk, from being scanned anew.
    Step(10);
    Screenshot("scan-offline-after-favourites");
    EXPECT_EQ(FindObject("ProductScreen"), nullptr);
    EXPECT_EQ(ModelShown(), "") << "the product screen left, and took its model with it";
}

TEST_F(Scanning, TheDeskKeysTurnThePagesAndTakeTheCatalogueAwayAsTheKeysTableSays) {
    StartApp();
    GoToScanning();
    ASSERT_TRUE(StepUntilReal([&] { return ModelShown() == "1001"; }));
    // Goes through the keyboard instead of the desk's own methods: Right turns from the spread of
    // 1001 to that of 1003, and Down takes the catalogue away or puts it back.
    Press(Key::Right);
    ASSERT_TRUE(StepUntilReal([&] { return ModelShown() == "1003"; }));
    Press(Key::Down);
    StepUntilShown("ScanCatalogScreen", 300);
    Press(Key::Down);
    StepUntilShown("ProductScreen", 300);
}

TEST_F(Scanning, InArabicTheScanScreenReadsFromRightToLeft) {
    // The country chosen earlier on the catalogue country screen decides the app's language.
    SettingsStore::Current().SetString("KivoCatalogApp-SelectedCatalog", "ar_AE");
    desk->ToggleCatalogue();
    StartApp();
    GoToScanning();
    EXPECT_EQ(Core::LocalizationManager::Instance()->CurrentLocale().FullLocale(), "ar_AE");
    StepUntilShown("ScanMessage");
    Step(5);
    Screenshot("scan-arabic");
    const UI::Label& prompt = Find("ScanText1HY").RequireComponent<UI::Label>();
    EXPECT_TRUE(prompt.options.rightToLeft);
    // Respelled for the right-to-left layout, the year's digits are held in reverse and drawn in reading order.
    EXPECT_THAT(prompt.Text(), testing::HasSubstr("7202"));
}

/// The words of every label shown under `screen` but icons, which are no words, and whether it reads from the right.
std::vector<std::pair<std::string, bool>> WordsShown(const SceneObject& screen) {
    std::vector<std::pair<std::string, bool>> words;
    for (const UI::Label* label : screen.GetComponentsInChildren<UI::Label>()) {
        // Icon glyphs have no reading direction and an empty label has no words, so either would
        // fail or blur a check on all the texts.
        if (label->options.face != FontFace::Icons && !label->Text().empty())
            words.emplace_back(label->Text(), label->options.rightToLeft);
    }
    return words;
}

TEST_F(Scanning, ALanguageChangeWhileAScreenIsShownRespellsAndRestylesEachOfItsLabels) {
    // The start switches to the language of the country chosen before while the welcome screen is shown.
    SettingsStore::Current().SetString("KivoCatalogApp-SelectedCatalog", "de_DE");
    desk->ToggleCatalogue();
    StartApp();
    StepUntilShown("LoadingText");
    EXPECT_THAT(Find("AppName").RequireComponent<UI::Label>().Text(), testing::HasSubstr("Kivo Katalog"));
    EXPECT_THAT(Find("Tagline").RequireComponent<UI::Label>().Text(), testing::HasSubstr("Erwecke"));
    Screenshot("welcome-german");

    GoToScanning();
    StepUntilShown("ScanMessage");
    EXPECT_THAT(Find("ScanText1HY").RequireComponent<UI::Label>().Text(), testing::HasSubstr("Öffne"));
    // Changed in the running app with the scan screen already built in German, so its existing
    // labels must be redone in place.
    Core::LocalizationManager::Instance()->ChangeLanguage(Core::Locale("he_IL", "he_IL"));
    Step(5);
    Screenshot("scan-hebrew-changed");
    const auto words = WordsShown(Find("ScanCatalogScreen"));
    // An empty list would let the loop below pass without checking a label.
    ASSERT_FALSE(words.empty());
    for (const auto& [text, rightToLeft] : words) {
        EXPECT_TRUE(rightToLeft) << text;
        // The German word seen in the prompt before the change must be left in none of the labels.
        EXPECT_EQ(text.find("Öffne"), std::string::npos) << text;
    }
    EXPECT_THAT(Find("ScanText1HY").RequireComponent<UI::Label>().Text(), testing::HasSubstr("7202"));
    // The prompt's camera badge moves to the right, where its line now begins.
    EXPECT_EQ(UI::RectOf(*Find("ScanMessage").FindDescendant("Badge")).anchorMin.x, 1);
}

}  // namespace
}  // namespace KIVO::Testing
