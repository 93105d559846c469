/*
 * Folds host events into the state that is read during a frame. BeginFrame drops what belonged to
 * the last frame, so it must run before the new frame's events are taken. A touch event that would
 * hide a beginning or an end waits in _postponed, and the next BeginFrame replays it.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <utility>

namespace KIVO {
namespace {

bool IsOver(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

}  // namespace

void InputState::BeginFrame() {
    _pressed.clear();
    _typing.clear();
    _axes.clear();
    // Ended touches go before the replay, so that a postponed beginning with the same finger id
    // counts as a new touch.
    std::erase_if(_touches, [](const Touch& touch) { return IsOver(touch.phase); });
    for (Touch& touch : _touches) {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vec2(0);
    }
    // The queue is emptied first because Take may postpone events again while the loop runs.
    for (const TouchEvent& event : std::exchange(_postponed, {})) Take(event);
}

void InputState::Take(const TouchEvent& event) {
    const auto touch = std::ranges::find(_touches, event.fingerId, &Touch::fingerId);
    const bool known = touch != _touches.end();
    // Every beginning and every end gets a frame of its own, however slow the frames are.
    if (known && (touch->phase == TouchPhase::Began || IsOver(touch->phase))) {
        _postponed.push_back(event);
        return;
    }
    if (known) {
        // Deltas add up within a frame: from 10 to 14 and on to 11 gives 1.
        touch->deltaPosition += event.position - touch->position;
        touch->position = event.position;
        if (IsOver(event.phase)) {
            touch->phase = event.phase;
        } else if (touch->deltaPosition != Vec2(0)) {
            touch->phase = TouchPhase::Moved;
        }
    } else if (event.phase == TouchPhase::Began && (multiTouchEnabled || _touches.empty())) {
        // Other events of unknown fingers are dropped, including the moves of a finger ignored
        // while multi-touch is off.
        _touches.push_back({event.fingerId, TouchPhase::Began, event.position});
    }
    if (!_touches.empty()) _pointerPosition = _touches.front().position;
}

void InputState::Take(const KeyEvent& event) {
    if (!event.down) {
        _held.erase(event.key);
        return;
    }
    // A repeat of a held key is not inserted again, so it counts as typing but not as a new press.
    if (_held.insert(event.key).second) _pressed.insert(event.key);
    _typing.emplace_back(event.key);
}

float InputState::Axis(const std::string& name) const {
    const auto pushed = [this](Key arrow, Key letter) { return KeyHeld(arrow) || KeyHeld(letter) ? 1.0f : 0.0f; };
    if (name == "Horizontal") return pushed(Key::Right, Key::D) - pushed(Key::Left, Key::A);
    if (name == "Vertical") return pushed(Key::Up, Key::W) - pushed(Key::Down, Key::S);
    const auto found = _axes.find(name);
    return found == _axes.end() ? 0 : found->second;
}

}  // namespace KIVO
