/*
 * Runs the connection monitor and the analytics manager inside the engine harness, where time
 * moves only when a test steps it. The monitor's tests change the host's reachability or the
 * monitor's switch, then check the events counted by the fixture or the routine's running flag.
 * The analytics test swaps in a recording service, steps past the sending delay and compares the
 * recorded strings in the order they were sent.
 */
#include <gtest/gtest.h>

#include "app_support/analytics_tracking_manager.h"
#include "app_support/connection_monitor.h"
#include "app_support/device_type_provider.h"
#include "core/tracking/tracking_service.h"
#include "engine/scene/scene_object.h"
#include "support/engine/engine_test.h"

namespace KIVO::App {
namespace {

using Testing::EngineTest;

class ConnectionMonitorTest : public EngineTest {
protected:
    ConnectionMonitorTest() {
        ConnectionMonitor::Spawn();
        ConnectionMonitor::SetCheckUrl("https://127.0.0.1:1/");  // nothing listens there
        ConnectionMonitor::Shared().OnConnectionDropped.Subscribe(owner, [this] { ++dropped; });
        ConnectionMonitor::Shared().OnConnectionRestored.Subscribe(owner, [this] { ++restored; });
    }
    // Both handlers capture `this`, so they are tied to a Lifetime that ends with the fixture.
    Lifetime owner;
    int dropped = 0, restored = 0;
};

TEST_F(ConnectionMonitorTest, RaisesOneEventForEachChangeOfVerdict) {
    ConnectionMonitor::EnableMonitor(true);
    StepFor(7);
    EXPECT_EQ(dropped + restored, 0);
    host.reachability = Reachability::NotReachable;
    ASSERT_TRUE(StepUntil([this] { return dropped == 1; }));
    EXPECT_FALSE(NetworkMonitor::HasNetworkConnection());
    // A connection that stays down must not raise the event again, however many further checks
    // confirm it.
    StepFor(7);
    EXPECT_EQ(dropped, 1);
    host.reachability = Reachability::ViaCarrier;
    // A probe may still be under way: it takes real time, which the engine's clock outruns.
    ASSERT_TRUE(StepUntil([this] { return restored == 1; }));
    EXPECT_EQ(dropped, 1);
    EXPECT_TRUE(NetworkMonitor::HasNetworkConnection());
    log.Clear();
}

TEST_F(ConnectionMonitorTest, SwitchedOffItEndsAtItsNextPass) {
    ConnectionMonitor::EnableMonitor(true);
    EXPECT_TRUE(ConnectionMonitor::Shared().monitorRoutineRunning);
    ConnectionMonitor::EnableMonitor(false);
    // Switching off does not stop the routine on the spot; it has to be stepped on to its next
    // pass before the flag falls.
    StepFor(3.1f);
    EXPECT_FALSE(ConnectionMonitor::Shared().monitorRoutineRunning);
}

/// Keeps what would be sent.
class RecordingTracking final : public Core::Tracking::ITrackingService {
public:
    using ContextData = Core::Tracking::ContextData;
    void TrackAction(const std::string&, ContextData) override {}
    void TrackNavigation(const std::string& state, ContextData) override { sent.push_back(state); }
    void TrackCustom(const ContextData&) override {}
    // Joins the name and the collection size, so one comparison covers both, as in
    // "likedProduct:en-US:1002 3".
    void TrackCustom(const std::string& name, const ContextData& dict) override {
        sent.push_back(name + " " + dict.ValueOr("sizeInCollection"));
    }
    void TrackCustom(const std::string&, const ContextData&, const OrderedMap<int, int>&) override {}
    // Returning the text unchanged lets the expectations show the names just as the manager
    // composed them.
    std::string EnforceNamingConvention(const std::string& text) const override { return text; }
    std::vector<std::string> sent;
};

class AnalyticsTest : public EngineTest {
protected:
    AnalyticsTest() {
        manager = SceneObject::Create("Analytics").AddComponent<AnalyticsTrackingManager>();
        // The recorder has to be in place before the first step, so that the manager's first frame
        // already finds it.
        manager->trackingService = &tracking;
        Step();
    }
    RecordingTracking tracking;
    Ref<AnalyticsTrackingManager> manager;
};

TEST_F(AnalyticsTest, MergesLikesOfOneProductIntoTheLastOneSentTwoToThreeSecondsLater) {
    EXPECT_EQ(AnalyticsTrackingManager::Instance(), manager.Get());
    manager->TrackCustomLikedProduct("1001", 3, true);
    StepFor(1);
    manager->TrackCustomLikedProduct("1001", 2, false);
    manager->TrackCustomLikedProduct("1002", 3, true);
    // The clock now stands at 2.9 s, only 1.9 s after the last changes, so nothing may be out yet.
    // At 4.1 s both are due: 1001 with its later unlike and size 2, its first like dropped, and
    // 1002 on its own.
    StepFor(1.9f);
    EXPECT_TRUE(tracking.sent.empty());
    StepFor(1.2f);
    ASSERT_EQ(tracking.sent.size(), 2u);
    EXPECT_EQ(tracking.sent[0], "unlikedProduct:en-US:1001 2");
    EXPECT_EQ(tracking.sent[1], "likedProduct:en-US:1002 3");
    // A product state is not held back: it is recorded without another step, and through
    // TrackNavigation, hence no size after it.
    manager->TrackStateProduct("1001");
    EXPECT_EQ(tracking.sent.back(), "scannedProduct:en-US:1001");
}

}  // namespace
}  // namespace KIVO::App
