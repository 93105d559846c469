#include "app/screens/favourites/bubble.h"

#include <cmath>

#include "app/screens/favourites/play_animation_button.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

namespace KIVO::App {

void Bubble::GoToPosition() {
    UI::RectTransform& rect = UI::RectOf(Object());
    KillTweensOf(Owner(this));
    if (!inMotion) ++_movingCount;
    inMotion = true;
    Tweens::To(
        Owner(this), [&rect] { return rect.AnchoredPosition(); },
        [&rect](Vec2 at) { rect.SetAnchoredPosition({std::round(at.x), std::round(at.y)}); }, target, moveDuration)
        .SetEase(moveEaseFunction, overshoot)
        .OnComplete({this, &Bubble::EndMove});
}

void Bubble::EndMove() {
    if (!inMotion) return;
    inMotion = false;
    if (_movingCount > 0) --_movingCount;
}

void Bubble::CancelDrag() {
    pauseReturn = false;
    if (!_dragging) return;
    UI::PointerEventData none;
    OnEndDrag(none);
}

void Bubble::OnPointerClick(UI::PointerEventData&) {
    if (!IsMoving()) clicked.Raise(*this);
}

void Bubble::OnBeginDrag(UI::PointerEventData& data) {
    _dragging = true;
    // The drop goes to what lies under the pointer, so the bubble must not catch it itself.
    Object().GetOrAddComponent<UI::CanvasGroup>().blocksRaycasts = false;
    Object().GetTransform().SetAsLastSibling();
    pickUpDelta = UI::RectOf(Object()).AnchoredPosition() - PointInParent(data.position);
    SendBeginDragEvent();
}

void Bubble::OnDrag(UI::PointerEventData& data) {
    if (!_dragging) return;
    SendDragEvent();
    UI::RectOf(Object()).SetAnchoredPosition(PointInParent(data.position) + pickUpDelta);
}

void Bubble::OnEndDrag(UI::PointerEventData&) {
    if (!_dragging) return;
    _dragging = false;
    Object().GetOrAddComponent<UI::CanvasGroup>().blocksRaycasts = true;
    if (!pauseReturn) GoToPosition();
    SendEndDragEvent();
}

void Bubble::OnDrop(UI::PointerEventData& data) {
    Bubble* dragged = data.pointerDrag ? data.pointerDrag->GetComponent<Bubble>() : nullptr;
    if (dragged != nullptr && dragged != this) SendDropDragEvent(*dragged);
}

void Bubble::OnEnable() {
    BlockRaycasts();
}

void Bubble::OnDisable() {
    // A drag that this cuts short (a drop on the remove area) never hears its end: the bubble must take taps and drops
    // again when it comes back.
    _dragging = false;
    BlockRaycasts();
    EndMove();
}

void Bubble::BlockRaycasts() {
    // The group exists once a drag has begun; without it the bubble blocks rays anyway.
    if (auto* group = Object().GetComponent<UI::CanvasGroup>()) group->blocksRaycasts = true;
}

void Bubble::OnApplicationPause(bool paused) {
    if (paused) CancelDrag();
}

Vec2 Bubble::PointInParent(Vec2 screenPoint) const {
    const UI::RectTransform* parent = UI::RectOf(Object()).ParentRectTransform();
    if (parent == nullptr) return screenPoint;
    // Anchored positions count from the parent's anchor reference; the bubbles are anchored at the content's top left.
    const auto local = parent->ScreenToLocal(screenPoint);
    return local ? *local - UI::RectOf(Object()).AnchorReference() : UI::RectOf(Object()).AnchoredPosition();
}

}  // namespace KIVO::App
