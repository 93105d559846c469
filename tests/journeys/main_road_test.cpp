#include <gtest/gtest.h>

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

std::string ProductText() {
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

    // The catalogue on the desk, open at its first page: the lighthouse, downloaded, builds itself on it.
    desk->ToggleCatalogue();
    StepUntilShown("ProductScreen", 300);
    ASSERT_TRUE(StepUntilReal([&] { return ModelShown() == "1001"; }));
    EXPECT_EQ(ProductText(), EscapeRichText("1001"));
    StepFor(2);
    Screenshot("product-ar");

    // Another spread: its three products, animated ones first.
    desk->NextSpread();
    ASSERT_TRUE(StepUntilReal([&] { return ModelShown() == "1003"; }));
    StepUntilShown("NextButton");
    Tap("NextButton");
    ASSERT_TRUE(StepUntilReal([&] { return ModelShown() == "1004"; }));
    EXPECT_EQ(ProductText(), EscapeRichText("1004"));
    StepFor(1);

    Tap("LikeButton");
    EXPECT_TRUE(App::DataManager::Current().IsFavourite("1004"));
    Step(10);
    Screenshot("liked");
    EXPECT_NE(FindObject("LikedBanner"), nullptr);

    // The page taken away: back to scanning, with nothing left on the page.
    desk->ToggleCatalogue();
    StepUntilShown("ScanCatalogScreen", 300);
    EXPECT_EQ(FindObject("ProductScreen"), nullptr);
    EXPECT_EQ(FindObject("AnimationTarget"), nullptr);

    // What the analytics heard, in the order it happened; the service writes names in lower case. A like is sent
    // a few seconds after the last change of its product.
    EXPECT_TRUE(StepUntilFrames(
        [&] { return ReadFile(dataFolder / "analytics-hits.jsonl").find("likedproduct") != std::string::npos; }, 400));
    const std::string hits = ReadFile(dataFolder / "analytics-hits.jsonl");
    size_t at = 0;
    for (const char* hit : {"catalogstart:en-us", "scannedproduct:en-us:1001", "scannedproduct:en-us:1003",
                            "scannedproduct:en-us:1004", "likedproduct:en-us:1004"}) {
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
