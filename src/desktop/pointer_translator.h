#pragma once

#include <optional>

#include "engine/host/host.h"

namespace KIVO::Desktop {

/// Turns the mouse into touches, as a phone would report them: the left button is a finger, and the wheel pinches
/// two fingers about the pointer. Positions are screen pixels from the lower left.
class PointerTranslator {
public:
    /// A pinch ends once the wheel has been still this long, in seconds.
    static constexpr double PINCH_REST = 0.25;
    /// Half the distance between the pinching fingers when they go down, in pixels, and how far one notch of the
    /// wheel moves each of them.
    static constexpr float PINCH_START = 100, PINCH_STEP = 12;

    explicit PointerTranslator(Host& host) : _host(host) {}

    void Pressed(Vec2 position);
    void Moved(Vec2 position);
    void Released(Vec2 position);
    /// Positive notches spread the fingers, as to zoom in. `now` in seconds, on any steady clock.
    void Wheel(Vec2 position, float notches, double now);
    /// Lifts the pinching fingers once the wheel has rested.
    void Tick(double now);

    bool IsPinching() const { return _pinch.has_value(); }

private:
    struct Pinch {
        Vec2 centre{0};
        float spread = PINCH_START;
        double lastWheel = 0;
    };

    void PostPinch(TouchPhase phase);

    Host& _host;
    bool _pressed = false;
    std::optional<Pinch> _pinch;
};

}  // namespace KIVO::Desktop
