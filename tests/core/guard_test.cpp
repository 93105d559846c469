/*
 * Follows the guard from a published document to the alerts on screen: when each appears, which
 * texts it shows and when it goes away. The guard reacts both to the configuration present at the
 * start and to the download that follows, so the tests check it before and after the wait.
 */
#include <gtest/gtest.h>

#include "base/files.h"
#include "core/configuration/application_configuration_guard.h"
#include "core/configuration/configuration_manager.h"
#include "core/root/kivo_root.h"
#include "core_test.h"
#include "engine/scene/scene_object.h"

namespace KIVO::Testing {
namespace {

using Core::KivoRoot;

class GuardTest : public CoreTest {
protected:
    // Belongs to the running root, so fetch it anew after Restart().
    Core::Configuration::ApplicationConfigurationGuard& Guard() {
        return *KivoRoot::Instance()->applicationConfigurationGuard;
    }
};

TEST_F(GuardTest, AKillSwitchInTheDownloadShowsTheAlertAndTheNextConfigurationLiftsIt) {
    configuration->Publish("en-US", Document(R"({"killswitch": 1})"));
    StartRoot();
    // The packaged copy has no switch set, so nothing shows until the download ends.
    EXPECT_FALSE(Guard().KillSwitchAlert());
    WaitForConfiguration();
    Core::AlertPopup* alert = Guard().KillSwitchAlert();
    ASSERT_TRUE(alert);
    EXPECT_TRUE(alert->Object().ActiveInHierarchy());
    EXPECT_EQ(alert->Headline(), "Attention");
    EXPECT_EQ(alert->Message(), "The app is not available right now. Please come back later.");
    Restart();

    // The cached switch holds the app from the start; the download lifts it.
    configuration->Publish("en-US", Document(R"({"killswitch": 0})"));
    StartRoot();
    // Fetched again, because the earlier pointer belongs to the engine that Restart() ended.
    alert = Guard().KillSwitchAlert();
    ASSERT_TRUE(alert);
    EXPECT_TRUE(alert->Object().ActiveInHierarchy());
    WaitForConfiguration();
    EXPECT_FALSE(Guard().KillSwitchAlert());
    // The guard has let go of the popup, but its object still exists, switched off.
    EXPECT_FALSE(alert->Object().ActiveSelf());
}

TEST_F(GuardTest, AnOldAppGetsOneAlertThatKeepsItsFirstTexts) {
    configuration->Publish("en-US", Document(R"({"minimumversion": "1.0.1", "killswitch": 1})"));
    StartRoot();
    WaitForConfiguration();
    Core::AlertPopup* tooOld = Guard().MinVersionAlert();
    ASSERT_TRUE(tooOld);
    EXPECT_EQ(tooOld->Message(), "Please update the app to go on.");
    EXPECT_NE(Guard().KillSwitchAlert(), tooOld);  // both at once, from the pool of two

    // Still demands a newer app, but carries no dialogue texts and no kill switch: the open alert
    // must keep its message while the other one goes.
    const Core::Configuration::ApplicationConfiguration other(
        Document(R"({"minimumversion": "2.0", "commonconfigurations": {}})"));
    Guard().GuardApplicationConfiguration(other);
    EXPECT_EQ(Guard().MinVersionAlert(), tooOld);
    EXPECT_EQ(tooOld->Message(), "Please update the app to go on.");
    EXPECT_FALSE(Guard().KillSwitchAlert());
}

}  // namespace
}  // namespace KIVO::Testing
