#include <gmock/gmock.h>

#include "app/app_texts.h"
#include "app/catalog_app.h"
#include "app/data_manager.h"
#include "engine/host/host.h"
#include "engine/scene/scene_object.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/theme.h"
#include "journeys/catalog_app_journey.h"

namespace KIVO::Testing {
namespace {

using Scanning = CatalogAppJourney;

TEST_F(Scanning, TheCameraRefusedIsAskedForOnceAndWorksOnceGranted) {
    host.permissions.clear();
    desk->ToggleCatalogue();
    StartApp();
    GoToScanning();
    StepUntilShown("NoCameraPermissionMessage");
    Step(30);
    Screenshot("scan-no-camera");
    EXPECT_EQ(host.permissionRequests, std::vector<std::string>{CAMERA_PERMISSION_NAME});
    EXPECT_EQ(FindObject("ScanMessage"), nullptr);

    host.permissions.insert(CAMERA_PERMISSION_NAME);
    Tap("AllowCameraButton");
    StepUntilShown("ScanMessage", 30);
    EXPECT_EQ(FindObject("NoCameraPermissionMessage"), nullptr);
    desk->ToggleCatalogue();
    StepUntilShown("ProductScreen", 300);
}

TEST_F(Scanning, ASpreadWithoutModelsSaysComingSoonAndHasNoLikeButton) {
    StartApp();
    GoToScanning();
    StepUntilShown("ProductScreen", 300);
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
    ASSERT_NE(FindObject("FlyingHeart"), nullptr);
    Tap("LikeButton");
    EXPECT_EQ(FindObject("FlyingHeart"), nullptr);
    EXPECT_FALSE(App::DataManager::Current().IsFavourite("1001"));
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
    EXPECT_TRUE(App::DataManager::Current().IsFavourite("1001"));
    GoToScanning();
    ASSERT_TRUE(StepUntilReal([&] { return ModelShown() == "1001"; }));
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
    Step(40);
    Screenshot("scan-offline");
    EXPECT_EQ(FindObject("ScanMessage"), nullptr);
    EXPECT_EQ(FindObject("ProductScreen"), nullptr) << "no page is looked for while offline";
    // The camera view stands still behind the notice, blurred.
    const SceneObject* blur = FindObject("CameraBlur");
    ASSERT_NE(blur, nullptr);
    EXPECT_NE(blur->GetComponent<UI::RawImage>()->texture, nullptr);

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
    Step(10);
    Screenshot("scan-offline-after-favourites");
    EXPECT_EQ(FindObject("ProductScreen"), nullptr);
    EXPECT_EQ(ModelShown(), "") << "the product screen left, and took its model with it";
}

TEST_F(Scanning, TheDeskKeysTurnThePagesAndTakeTheCatalogueAwayAsTheKeysTableSays) {
    StartApp();
    GoToScanning();
    ASSERT_TRUE(StepUntilReal([&] { return ModelShown() == "1001"; }));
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
    EXPECT_EQ(App::AppTexts::Current().Language(), "ar");
    EXPECT_TRUE(App::AppTexts::Current().IsRightToLeft());
    StepUntilShown("ScanMessage");
    Step(5);
    Screenshot("scan-arabic");
    EXPECT_THAT(FindObject("ScanText")->GetComponent<UI::Label>()->Text(), testing::HasSubstr("2027"));
}

}  // namespace
}  // namespace KIVO::Testing
