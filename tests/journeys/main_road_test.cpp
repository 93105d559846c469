#include <gtest/gtest.h>

#include "app/building_model.h"
#include "app/data_manager.h"
#include "app/screens/product_screen_controller.h"
#include "base/files.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_options.h"
#include "engine/ui/label.h"
#include "journeys/catalog_app_journey.h"

namespace KIVO::Testing {
namespace {

using MainRoad = CatalogAppJourney;

App::BuildingModel& Model() {
    return *FindObject("AnimationHolder")->GetComponent<App::BuildingModel>();
}
std::string ProductName() {
    return FindObject("ProductName")->GetComponent<UI::Label>()->Text();
}

TEST_F(MainRoad, FromTheFirstStartToAModelOnThePageAndBackOut) {
    desk->ToggleCatalogue();  // the catalogue is not in view yet
    StartApp();
    Step(3);
    Screenshot("welcome");

    StepUntilShown("OkButton");
    Step(2);
    Screenshot("warning");
    Tap("OkButton");

    StepUntilShown("ScanMessage");
    Step(5);
    Screenshot("scan");
    EXPECT_NE(FindObject("ScanCatalogScreen"), nullptr);

    // The catalogue on the desk, open at its first page: the lighthouse builds itself on it.
    desk->ToggleCatalogue();
    StepUntilShown("ProductScreen", 300);
    ASSERT_TRUE(StepUntilFrames([] { return FindObject("AnimationHolder") && Model().IsBuilt(); }, 600));
    EXPECT_EQ(Model().ProductNumber(), 1001);
    EXPECT_EQ(ProductName(), EscapeRichText("Lighthouse on the Rocks"));
    Step(20);
    Screenshot("product-ar");

    // Another spread: its three products, one after another.
    desk->NextSpread();
    ASSERT_TRUE(StepUntilFrames([] { return FindObject("AnimationHolder") && Model().ProductNumber() == 1002; }, 300));
    StepUntilShown("NextButton");
    Tap("NextButton");
    EXPECT_EQ(Model().ProductNumber(), 1003);
    EXPECT_EQ(ProductName(), EscapeRichText("Busy Harbour Crane"));

    Tap("LikeButton");
    EXPECT_TRUE(App::DataManager::Current().IsFavourite("1003"));
    Step(10);
    Screenshot("liked");
    EXPECT_NE(FindObject("LikedBanner"), nullptr);

    // The page taken away: back to scanning, with nothing left on the page.
    desk->ToggleCatalogue();
    StepUntilShown("ScanCatalogScreen", 300);
    EXPECT_EQ(FindObject("ProductScreen"), nullptr);
    EXPECT_EQ(FindObject("AnimationHolder"), nullptr);

    // What the analytics heard, in the order it happened; the service writes names in lower case. A like is sent
    // a few seconds after the last change of its product.
    EXPECT_TRUE(StepUntilFrames(
        [&] { return ReadFile(dataFolder / "analytics-hits.jsonl").find("likedproduct") != std::string::npos; }, 400));
    const std::string hits = ReadFile(dataFolder / "analytics-hits.jsonl");
    size_t at = 0;
    for (const char* hit : {"catalogstart:en-us", "scannedproduct:en-us:1001", "scannedproduct:en-us:1002",
                            "scannedproduct:en-us:1003", "likedproduct:en-us:1003"}) {
        const size_t found = hits.find(hit, at);
        EXPECT_NE(found, std::string::npos) << hit << " is missing or out of order in\n" << hits;
        if (found != std::string::npos) at = found;
    }
    EXPECT_NE(hits.find("\"custom.sizeincollection\":\"1\""), std::string::npos) << hits;

    // The scan screen is the bottom of the back stack: the back key quits.
    Press(Key::Escape);
    Step();
    EXPECT_TRUE(engine->QuitRequested());
}

}  // namespace
}  // namespace KIVO::Testing
