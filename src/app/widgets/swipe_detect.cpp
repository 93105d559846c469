/*
 * Follows a finger with two points: the start of a touch sets both, later phases move only
 * `downPosition`, and `CheckSwipe` raises the event once the gap between them is wide enough.
 */
#include "app/widgets/swipe_detect.h"

#include <cmath>

#include "engine/input/input.h"

namespace KIVO::App {

void SwipeDetect::Update() {
    for (const Touch& touch : Input().Touches()) {
        switch (touch.phase) {
            case TouchPhase::Began: upPosition = downPosition = touch.position; break;
            case TouchPhase::Moved:
                if (detectSwipeAfterRelease) break;
                downPosition = touch.position;
                CheckSwipe();
                break;
            case TouchPhase::Ended:
                downPosition = touch.position;
                CheckSwipe();
                break;
            case TouchPhase::Stationary:
            case TouchPhase::Canceled:  // the system took the finger: no gesture of the user's ends here
                break;
        }
    }
}

void SwipeDetect::CheckSwipe() {
    const float vertical = std::abs(downPosition.y - upPosition.y);
    const float horizontal = std::abs(downPosition.x - upPosition.x);
    // Both comparisons are strict, so an exact diagonal raises nothing: with 14 as the limit, a
    // move of (5, 20) is UP and one of (20, 20) is no swipe.
    if (vertical > treshold && vertical > horizontal) {
        const SwipeDirection direction = downPosition.y > upPosition.y ? SwipeDirection::UP : SwipeDirection::DOWN;
        // The start moves up to the finger, so the same stretch is not counted again by the next
        // check.
        upPosition = downPosition;
        OnSwipe.Raise(direction);
    } else if (horizontal > treshold && horizontal > vertical) {
        const SwipeDirection direction = downPosition.x > upPosition.x ? SwipeDirection::RIGHT : SwipeDirection::LEFT;
        upPosition = downPosition;
        OnSwipe.Raise(direction);
    }
}

}  // namespace KIVO::App
