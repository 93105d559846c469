#pragma once

#include <string>

#include "base/event.h"
#include "engine/scene/component.h"
#include "engine/tween/easing.h"
#include "engine/ui/event_system.h"

namespace KIVO::App {

class Bubble;
class PlayAnimationButton;

/// The bubbles' events; listeners are added in code.
using BubbleBeginDragEvent = Event<Bubble&>;
using BubbleDragEvent = Event<Bubble&>;
using BubbleEndDragEvent = Event<Bubble&>;
using BubbleDropDragEvent = Event<Bubble&, Bubble&>;  ///< the receiving bubble, then the dragged one
using BubblePlayAnimationEvent = Event<Bubble&>;
using BubbleRemoveEvent = Event<Bubble&>;

/// One favourite on the favourites screen: a round picture that is tapped to select it, dragged onto another bubble
/// to swap their cells, or dragged onto the remove area. The screen owns the bubbles and the grid their cells.
class Bubble final : public Component,
                     public UI::PointerClickHandler,
                     public UI::BeginDragHandler,
                     public UI::DragHandler,
                     public UI::EndDragHandler,
                     public UI::DropHandler {
public:
    float moveDuration = 0.4f;  ///< seconds
    Ease moveEaseFunction = Ease::InOutBack;
    float overshoot = 2;

    std::string productNumber;
    /// Where its cell is in the content; a drag that ends elsewhere glides back here.
    Vec2 target{0};
    /// When set, the end of a drag leaves the bubble where it was let go (it is about to be removed).
    bool pauseReturn = false;
    bool inMotion = false;

    Event<Bubble&> clicked;
    BubbleBeginDragEvent bubbleBeginDragEvent;
    BubbleEndDragEvent bubbleEndDragEvent;
    BubbleDragEvent bubbleDragEvent;  ///< each drag step
    /// Raised by the bubble that another one was dropped on, with the dragged one.
    BubbleDropDragEvent bubbleDropDragEvent;
    /// Raised by the bubble's play button.
    BubblePlayAnimationEvent bubblePlayAnimationEvent;

    /// The bubble's own play button; absent on a bubble without one.
    Ref<PlayAnimationButton> playAnimationButton;

    void SendBeginDragEvent() { bubbleBeginDragEvent.Raise(*this); }
    void SendDragEvent() { bubbleDragEvent.Raise(*this); }
    void SendEndDragEvent() { bubbleEndDragEvent.Raise(*this); }
    void SendDropDragEvent(Bubble& dragged) { bubbleDropDragEvent.Raise(*this, dragged); }
    void SendPlayAnimationEvent(Bubble& bubble) { bubblePlayAnimationEvent.Raise(bubble); }

    /// Glides to `target`.
    void GoToPosition();
    void CancelDrag();
    bool Dragging() const { return _dragging; }

    /// Set while any bubble's move tween runs; taps are ignored meanwhile. A bubble that goes away mid-move (the screen
    /// is left) takes its part of the count with it, so the flag cannot stay set.
    static bool IsMoving() { return _movingCount > 0; }

    void OnPointerClick(UI::PointerEventData& data) override;
    void OnBeginDrag(UI::PointerEventData& data) override;
    void OnDrag(UI::PointerEventData& data) override;
    void OnEndDrag(UI::PointerEventData& data) override;
    void OnDrop(UI::PointerEventData& data) override;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    void EndMove();
    void BlockRaycasts();
    Vec2 PointInParent(Vec2 screenPoint) const;

    static inline int _movingCount = 0;
    Vec2 pickUpDelta{0};
    bool _dragging = false;
};

}  // namespace KIVO::App
