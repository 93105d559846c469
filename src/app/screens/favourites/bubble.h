#pragma once

#include <string>

#include "base/event.h"
#include "engine/scene/component.h"
#include "engine/ui/event_system.h"

namespace KIVO::App {

class PlayAnimationButton;

/// One favourite on the favourites screen: a round picture that is tapped to select it, dragged onto another bubble
/// to swap their cells, or dragged onto the remove area. The screen owns the bubbles and the grid their cells.
class Bubble final : public Component,
                     public UI::PointerClickHandler,
                     public UI::BeginDragHandler,
                     public UI::DragHandler,
                     public UI::EndDragHandler,
                     public UI::DropHandler {
public:
    static constexpr float MOVE_DURATION = 0.4f;  ///< seconds, InOutBack with overshoot 2

    std::string productNumber;
    /// Where its cell is in the content; a drag that ends elsewhere glides back here.
    Vec2 target{0};
    /// When set, the end of a drag leaves the bubble where it was let go (it is about to be removed).
    bool pauseReturn = false;
    bool inMotion = false;

    Event<Bubble&> clicked;
    Event<Bubble&> bubbleBeginDragEvent;
    Event<Bubble&> bubbleEndDragEvent;
    Event<Bubble&> bubbleDragEvent;  ///< each drag step
    /// Raised by the bubble that another one was dropped on, with the dragged one.
    Event<Bubble&, Bubble&> bubbleDropDragEvent;
    /// Raised by the bubble's play button.
    Event<Bubble&> bubblePlayAnimationEvent;

    /// The bubble's own play button; absent on a bubble without one.
    Ref<PlayAnimationButton> playAnimationButton;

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
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    void EndMove();
    Vec2 PointInParent(Vec2 screenPoint) const;

    static inline int _movingCount = 0;
    Vec2 _pickUpDelta{0};
    bool _dragging = false;
};

}  // namespace KIVO::App
