/*
 * Tests how mouse input becomes touches: the left button plays one finger, and the wheel plays two
 * that pinch. The translator posts its touches to a host, and the tests drain them from there.
 * Times are passed to Wheel and Tick as plain numbers, so the tests need no waiting.
 */
#include "desktop/pointer_translator.h"

#include <gmock/gmock.h>

#include "engine/host/test_host.h"

namespace KIVO::Desktop {
namespace {

// Empties the host's queue, so each call gives the touches since the one before. Events of other
// kinds are dropped.
std::vector<TouchEvent> Touches(Host& host) {
    std::vector<TouchEvent> touches;
    for (const HostEvent& event : host.TakeEvents()) {
        if (const auto* touch = std::get_if<TouchEvent>(&event)) touches.push_back(*touch);
    }
    return touches;
}

TEST(PointerTranslator, TheLeftButtonIsOneFingerThatMovesOnlyWhileDown) {
    TestHost host;
    PointerTranslator pointer(host);
    // No button is down here or in the last move, so these two calls give no touch and three of
    // the five remain.
    pointer.Moved({5, 5});
    pointer.Pressed({10, 20});
    pointer.Moved({15, 25});
    pointer.Released({15, 25});
    pointer.Moved({30, 30});
    const std::vector<TouchEvent> touches = Touches(host);
    ASSERT_EQ(touches.size(), 3u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);
    EXPECT_EQ(touches[0].position, Vec2(10, 20));
    EXPECT_EQ(touches[1].phase, TouchPhase::Moved);
    EXPECT_EQ(touches[2].phase, TouchPhase::Ended);
    EXPECT_EQ(touches[2].fingerId, touches[0].fingerId);
}

TEST(PointerTranslator, TheWheelPinchesTwoFingersAboutThePointerUntilItRests) {
    TestHost host;
    PointerTranslator pointer(host);
    pointer.Wheel({100, 100}, 1, 0.0);
    pointer.Wheel({100, 100}, 1, 0.1);
    // Only 0.1 after the last turn of the wheel, too soon to end the pinch.
    pointer.Tick(0.2);
    std::vector<TouchEvent> touches = Touches(host);
    ASSERT_EQ(touches.size(), 6u);  // both go down, then move twice
    EXPECT_EQ(touches[0].phase, TouchPhase::Began);
    EXPECT_NE(touches[0].fingerId, touches[1].fingerId);
    const float spread = glm::distance(touches[4].position, touches[5].position);
    // Each finger stands PINCH_START plus one PINCH_STEP per turn from the pointer, on opposite
    // sides, so the distance between them is twice that.
    EXPECT_FLOAT_EQ(spread, 2 * (PointerTranslator::PINCH_START + 2 * PointerTranslator::PINCH_STEP));
    EXPECT_EQ((touches[4].position + touches[5].position) / 2.0f, Vec2(100, 100));
    EXPECT_TRUE(pointer.IsPinching());

    // The rest is counted from the last turn at 0.1, so by now it has passed and both fingers are
    // lifted.
    pointer.Tick(0.2 + PointerTranslator::PINCH_REST);
    touches = Touches(host);
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[0].phase, TouchPhase::Ended);
    EXPECT_FALSE(pointer.IsPinching());
}

TEST(PointerTranslator, PressingTheButtonEndsAPinchFirst) {
    TestHost host;
    PointerTranslator pointer(host);
    pointer.Wheel({50, 50}, -1, 0.0);
    // Throws away the touches of the pinch's start, so that those checked below come from the
    // press alone.
    Touches(host);
    pointer.Pressed({50, 50});
    const std::vector<TouchEvent> touches = Touches(host);
    ASSERT_EQ(touches.size(), 3u);
    // Both pinching fingers go up before the button's finger goes down, so there are never three
    // on the screen.
    EXPECT_EQ(touches[0].phase, TouchPhase::Ended);
    EXPECT_EQ(touches[1].phase, TouchPhase::Ended);
    EXPECT_EQ(touches[2].phase, TouchPhase::Began);
}

}  // namespace
}  // namespace KIVO::Desktop
