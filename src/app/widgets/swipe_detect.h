#pragma once

#include "base/event.h"
#include "engine/math.h"
#include "engine/scene/component.h"

namespace KIVO::App {

/// Tells swipes of a finger anywhere on the screen by their main direction. The desktop's mouse is a finger too.
class SwipeDetect final : public Component {
public:
    enum class SwipeDirection { UP = 0, DOWN = 1, LEFT = 2, RIGHT = 3 };
    using SwipeEvent = Event<SwipeDirection>;

    /// Pixels: the finger's current point, and the point that the gesture, or its last swipe, started from.
    Vec2 downPosition{0}, upPosition{0};
    /// On: only the release is looked at, so a gesture is one swipe. Off: a long drag raises a swipe each time it
    /// has gone more than `treshold` beyond the last one.
    bool detectSwipeAfterRelease = false;
    /// Pixels that a swipe must exceed along its direction, and by which it must be longer than across it.
    float treshold = 14;

    /// Raised with the direction of each swipe.
    SwipeEvent OnSwipe;

protected:
    void Update() override;

private:
    void CheckSwipe();
};

}  // namespace KIVO::App
