/*
 * Checks small helpers against tables of values and a few scene objects: telling tablets and
 * strong devices apart, printing lists, finding singletons, and showing indicators and buttons.
 * The screen and device figures are set on the test host before the helper is asked.
 */
#include <array>

#include <gmock/gmock.h>

#include "app_support/device_type_provider.h"
#include "app_support/extensions.h"
#include "app_support/loading_indicator.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "support/engine/engine_test.h"

namespace KIVO::Testing {
namespace {

using namespace App;

struct HelpersTest : EngineTest {};

TEST_F(HelpersTest, ScreensAndDevicesAreToldApart) {
    // The first three diagonals are about 4.6, 8 and 6.9 inches, and the first counts as a phone.
    // A dpi of 0 counts as a tablet.
    const struct {
        int width, height;
        float dpi;
        bool tablet;
    } screens[] = {{1080, 1920, 480, false}, {1536, 2048, 320, true}, {690, 0, 100, true}, {100, 100, 0, true}};
    for (const auto& [width, height, dpi, tablet] : screens) {
        host.SetScreen(width, height, dpi);
        EXPECT_EQ(DeviceTypeProvider::IsTablet(), tablet) << width << "x" << height << " at " << dpi;
    }
    // 3500 megabytes, 4 processors and 2000 megahertz are just enough together. The other rows
    // miss one of the three apiece: 3499 megabytes, 1999 megahertz and 3 processors.
    const struct {
        int memory, processors, megahertz;
        bool high;
    } devices[] = {{3499, 8, 3000, false}, {3500, 4, 2000, true}, {3500, 4, 1999, false}, {8000, 3, 3000, false}};
    for (const auto& [memory, processors, megahertz, high] : devices) {
        host.system.memoryMegabytes = memory;
        host.system.processorCount = processors;
        host.system.processorMegahertz = megahertz;
        EXPECT_EQ(Utils::IsHighEndDevice(), high) << memory << " " << processors << " " << megahertz;
    }
    EXPECT_EQ(Utils::GetPartName("x_m512_brick"), "512");
    EXPECT_EQ(Utils::GetPartName("brick"), "");
}

TEST_F(HelpersTest, TextsSingletonsAndIndicators) {
    // An array and a vector with the same numbers differ in the space after the plus signs.
    EXPECT_EQ(Extensions::ToStringContents(std::array{1, 2}), "++1; 2; --");
    EXPECT_EQ(Extensions::ToStringContents(std::vector<int>{1, 2}), "++ 1; 2; --");
    EXPECT_EQ(Extensions::ToStringContents(std::vector<int>{}), "++ --");
    EXPECT_EQ(Helpers::ListToString<int>(nullptr), "null");
    const std::vector<int> list{1, 2};
    EXPECT_EQ(Helpers::ListToString(&list), "1,2");

    SceneObject& holder = SceneObject::Create("Holder");
    auto& label = holder.CreateChild("Label").AddComponent<UI::Label>();
    Extensions::SetTextWithStyle(label, "1001", Extensions::TextStyle::H6);
    EXPECT_EQ(label.Text(), "<style=\"H6\">1001</style>");

    EXPECT_EQ(DeviceTypeProvider::Instance(), nullptr);
    EXPECT_EQ(log.Count("KIVO::App::DeviceTypeProvider instance is not found in the scene."), 1);
    auto& provider = holder.AddComponent<DeviceTypeProvider>();
    // The failed lookup is not remembered: once the component exists it is found.
    EXPECT_EQ(DeviceTypeProvider::Instance(), &provider);

    SceneObject& indicatorObject = holder.CreateChild("Indicator");
    // Puts the indicator between two siblings, so that Show(true) has to move it, from index 1 to
    // index 2 of three children.
    holder.CreateChild("Sibling");
    auto& indicator = indicatorObject.AddComponent<LoadingIndicator>();
    indicator.progressFill = &indicatorObject.AddComponent<UI::Image>();
    indicator.UpdateProgress(0.4f);
    EXPECT_FLOAT_EQ(indicator.progressFill->fillAmount, 0.4f);
    indicator.ResetProgress();
    EXPECT_FLOAT_EQ(indicator.progressFill->fillAmount, 0);
    indicator.Show(false);
    EXPECT_FALSE(indicatorObject.ActiveSelf());
    indicator.Show(true);
    EXPECT_TRUE(indicatorObject.ActiveSelf());
    EXPECT_EQ(indicatorObject.GetTransform().SiblingIndex(), holder.GetTransform().ChildCount() - 1);

    auto& button = holder.CreateChild("Button").AddComponent<ButtonActive>();
    // With this set, making the button inactive switches its whole object off.
    button.onInactiveHide = true;
    button.SetActiveState(false);
    EXPECT_FALSE(button.Object().ActiveSelf());
    button.SetActiveState(true);
    EXPECT_TRUE(button.Object().ActiveSelf());

    EXPECT_TRUE(NetworkMonitor::HasNetworkConnection());
    log.Clear();
}

}  // namespace
}  // namespace KIVO::Testing
