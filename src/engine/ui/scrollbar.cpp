/*
 * Shows a value and a size, both from 0 to 1, as a handle on a track, and turns drags back into
 * values. The handle is placed through its anchors alone, so it follows the track when that is
 * resized. A drag first records where the handle was gripped, and `ValueAt` then takes that offset
 * off each pointer position.
 */
#include "engine/ui/scrollbar.h"

#include "engine/scene/scene_object.h"

namespace KIVO::UI {

void Scrollbar::Relink(const CopyMap& copies) {
    Selectable::Relink(copies);
    copies.Relink(handleRect);
}

void Scrollbar::SetValue(float value, bool notify) {
    value = Clamp01(value);
    const bool changed = value != _value;
    _value = value;
    ShowHandle();
    // The event comes after the value is stored and the handle moved, so listeners see the new
    // state.
    if (changed && notify) onValueChanged.RaiseThrough([](const auto& call) { Guarded(call); }, value);
}

void Scrollbar::SetSize(float size) {
    _size = Clamp01(size);
    ShowHandle();
}

void Scrollbar::ShowHandle() {
    if (!handleRect) return;
    const int axis = direction == Direction::LeftToRight ? 0 : 1;
    // Value 0.25 with size 0.2 spans 0.2 to 0.4; top to bottom, that is mirrored to 0.6 to 0.8.
    float low = _value * (1 - _size), high = low + _size;
    if (direction == Direction::TopToBottom) low = 1 - high, high = low + _size;
    handleRect->anchorMin[axis] = low;
    handleRect->anchorMax[axis] = high;
    handleRect->anchorMin[1 - axis] = 0;
    handleRect->anchorMax[1 - axis] = 1;
    handleRect->sizeDelta = Vec2(0);
    handleRect->SetAnchoredPosition(Vec2(0));
}

float Scrollbar::ValueAt(Vec2 screenPoint) const {
    const RectTransform& track = RectOf(Object());
    const auto local = track.ScreenToLocal(screenPoint);
    if (!local) return _value;
    const int axis = direction == Direction::LeftToRight ? 0 : 1;
    const Rect rect = track.LocalRect();
    const float length = rect.Size()[axis] * (1 - _size);
    // A handle as long as the track has nowhere to go, so the value stays.
    if (length <= 0) return _value;
    // On a track of 200 with size 0.2 the handle's centre travels 160; a pointer 100 along gives
    // (100 - 20) / 160 = 0.5. Results outside 0 to 1 are clamped by `SetValue`.
    const float centre = (*local)[axis] - _grabOffset - rect.Min()[axis] - rect.Size()[axis] * _size / 2;
    const float fraction = centre / length;
    return direction == Direction::TopToBottom ? 1 - fraction : fraction;
}

void Scrollbar::OnBeginDrag(PointerEventData& data) {
    _grabOffset = 0;
    if (!handleRect || !IsInteractable()) return;
    const int axis = direction == Direction::LeftToRight ? 0 : 1;
    if (handleRect->ContainsScreenPoint(data.pressPosition)) {
        const auto pressed = RectOf(Object()).ScreenToLocal(data.pressPosition);
        const auto centre = RectOf(Object()).ScreenToLocal(handleRect->ScreenRect().Center());
        // Keeps the gripped spot under the pointer. After a press beside the handle the offset
        // stays 0, and the handle centres on the pointer.
        if (pressed && centre) _grabOffset = (*pressed)[axis] - (*centre)[axis];
    }
}

void Scrollbar::OnDrag(PointerEventData& data) {
    if (IsInteractable()) SetValue(ValueAt(data.position));
}

}  // namespace KIVO::UI
