/*
 * Starts the root with the kill switch on, checks that a button below it gets no taps, then guards
 * a configuration with the switch off and checks that the taps arrive again.
 */
#include <gtest/gtest.h>

#include "core/configuration/application_configuration_guard.h"
#include "core_test.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/pieces.h"
#include "support/journey/journey_test.h"

namespace KIVO::Testing {
namespace {

using KillSwitchTest = CoreTestOn<JourneyTest>;

TEST_F(KillSwitchTest, TheKillSwitchCoversTheScreenAndTakesEveryTapUntilTheNextConfiguration) {
    SceneObject& screen = ui::Screen("ScanScreen");
    ui::TopBar(screen, "Scan the catalogue", false);
    int scans = 0;
    ui::Place(ui::TextButton(screen, "ScanButton", "Scan", UI::Theme::PRIMARY, UI::Icon::Camera)
                  .OnClick(Owner::Forever(), [&] { ++scans; })
                  .Object(),
              Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, -600}, {600, UI::Theme::TOUCH_TARGET});
    // Published before the root starts, so the first configuration it receives already has the
    // switch on.
    configuration->Publish("en-US", Document(R"({"killswitch": 1})"));
    StartRoot();
    WaitForConfiguration();
    Step(2);

    Screenshot("kill-switch");
    EXPECT_NE(WhyNotTappable("ScanButton"), "");
    // The tap is aimed at the button's place on the screen, so it goes to whatever lies on top
    // there.
    TapAt(PointOf("ScanButton"));
    EXPECT_EQ(scans, 0);

    const Core::Configuration::ApplicationConfiguration lifted(Document(R"({"killswitch": 0})"));
    // The new configuration is handed straight to the guard, so no second download is needed to
    // lift the switch.
    Core::KivoRoot::Instance()->applicationConfigurationGuard->GuardApplicationConfiguration(lifted);
    Step(2);
    Tap("ScanButton");
    EXPECT_EQ(scans, 1);
}

}  // namespace
}  // namespace KIVO::Testing
