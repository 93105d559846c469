#pragma once

#include <string>
#include <variant>

#include "engine/math.h"

namespace KIVO {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

/// The keys that the program knows. `Escape` is the device's back key.
enum class Key {
    Escape,
    Return,
    Backspace,
    Delete,
    Space,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    PageUp,
    PageDown,
    A,
    C,
    D,
    E,
    S,
    W
};

struct TouchEvent {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0};  ///< pixels
};

struct KeyEvent {
    Key key = Key::Escape;
    bool down = true;  ///< a held key may repeat its down event
};

/// Typed characters, in UTF-8.
struct TextEvent {
    std::string text;
};

/// Adds to a relative axis ("Mouse X", "Mouse Y", "Mouse ScrollWheel") for one frame.
struct AxisEvent {
    std::string axis;
    float delta = 0;
};

/// A message from the device's side to the scene object of that name.
struct MessageEvent {
    std::string objectName, method, text;
};

struct PauseEvent {
    bool paused = true;
};
struct FocusEvent {
    bool focused = true;
};
struct LowMemoryEvent {};
struct QuitEvent {};

using HostEvent = std::variant<TouchEvent, KeyEvent, TextEvent, AxisEvent, MessageEvent, PauseEvent, FocusEvent,
                               LowMemoryEvent, QuitEvent>;

}  // namespace KIVO
