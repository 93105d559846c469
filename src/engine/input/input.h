#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/engine_local.h"
#include "engine/host/host_event.h"

namespace KIVO {

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position{0};       ///< pixels
    Vec2 deltaPosition{0};  ///< since the last frame
};

/// The fingers, keys and axes as they stand in this frame.
class InputState {
public:
    /// In the order in which the fingers came down. A finger that begins and ends between two frames shows in two.
    const std::vector<Touch>& Touches() const { return _touches; }
    /// Where the first finger is, or last was.
    Vec2 PointerPosition() const { return _pointerPosition; }
    /// While off, fingers beyond the first are ignored.
    bool multiTouchEnabled = true;

    /// Whether the key went down in this frame and nobody has consumed it.
    bool KeyDown(Key key) const { return _pressed.contains(key); }
    bool KeyHeld(Key key) const { return _held.contains(key); }
    /// Hides this frame's press from those who look later, so that one press does one thing.
    void ConsumeKey(Key key) { _pressed.erase(key); }
    /// This frame's key presses, repeats included, and typed text, in order.
    const std::vector<std::variant<Key, std::string>>& Typing() const { return _typing; }

    /// "Horizontal" and "Vertical" are -1, 0 or 1 by the arrow keys and W, A, S, D; the mouse axes are relative.
    float Axis(const std::string& name) const;

    void BeginFrame();
    void Take(const TouchEvent& event);
    void Take(const KeyEvent& event);
    void Take(const TextEvent& event) { _typing.emplace_back(event.text); }
    void Take(const AxisEvent& event) { _axes[event.axis] += event.delta; }

private:
    std::vector<Touch> _touches;
    std::vector<TouchEvent> _postponed;
    Vec2 _pointerPosition{0};
    std::set<Key> _pressed, _held;
    std::vector<std::variant<Key, std::string>> _typing;
    std::map<std::string, float> _axes;
};

inline InputState& Input() {
    return EngineLocal<InputState>();
}

}  // namespace KIVO
