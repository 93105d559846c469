/*
 * Feeds mouse input to the host as touches, one gesture at a time: a press ends a pinch, and the
 * wheel is ignored while the button is down. A pinch lives in `_pinch` from the first notch until
 * a press, or until Tick finds the wheel at rest, so Tick has to be called regularly and with the
 * clock that Wheel uses.
 */
#include "desktop/pointer_translator.h"

namespace KIVO::Desktop {
namespace {

// The mouse finger and the two pinching fingers, which never share a number.
constexpr int MOUSE_FINGER = 0, PINCH_FIRST = 1, PINCH_SECOND = 2;

}  // namespace

void PointerTranslator::Pressed(Vec2 position) {
    if (_pinch) {
        // Posted before the reset, as PostPinch reads the pinch.
        PostPinch(TouchPhase::Ended);
        _pinch.reset();
    }
    _pressed = true;
    _host.Post(TouchEvent{MOUSE_FINGER, TouchPhase::Began, position});
}

void PointerTranslator::Moved(Vec2 position) {
    if (_pressed) _host.Post(TouchEvent{MOUSE_FINGER, TouchPhase::Moved, position});
}

void PointerTranslator::Released(Vec2 position) {
    if (!_pressed) return;
    _pressed = false;
    _host.Post(TouchEvent{MOUSE_FINGER, TouchPhase::Ended, position});
}

void PointerTranslator::Wheel(Vec2 position, float notches, double now) {
    if (_pressed || notches == 0) return;
    _host.Post(AxisEvent{"Mouse ScrollWheel", notches});
    if (!_pinch) {
        // The centre stays where the first notch came, even if the pointer moves on during the
        // pinch.
        _pinch = Pinch{position, PINCH_START, now};
        PostPinch(TouchPhase::Began);
    }
    // From 100, one notch forward gives 112 and eight notches back give 4, the floor that keeps
    // the fingers from meeting or crossing.
    _pinch->spread = std::max(_pinch->spread + notches * PINCH_STEP, 4.0f);
    _pinch->lastWheel = now;
    PostPinch(TouchPhase::Moved);
}

void PointerTranslator::Tick(double now) {
    if (!_pinch || now - _pinch->lastWheel < PINCH_REST) return;
    PostPinch(TouchPhase::Ended);
    _pinch.reset();
}

void PointerTranslator::PostPinch(TouchPhase phase) {
    const Vec2 offset(_pinch->spread, 0);
    _host.Post(TouchEvent{PINCH_FIRST, phase, _pinch->centre - offset});
    _host.Post(TouchEvent{PINCH_SECOND, phase, _pinch->centre + offset});
}

}  // namespace KIVO::Desktop
