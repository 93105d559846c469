#pragma once

#include "base/event.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"

namespace KIVO::UI {

class Scrollbar;

/// Moves its content, a child of the viewport, under the finger; after a flick the content glides on and slows down,
/// and past an edge it stretches and springs back. Lengths are canvas units, speeds units a second.
class ScrollRect final : public Component,
                         public InitializePotentialDragHandler,
                         public BeginDragHandler,
                         public DragHandler,
                         public EndDragHandler {
public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    Ref<RectTransform> content;
    /// Null: the scroll view's own rectangle.
    Ref<RectTransform> viewport;
    bool horizontal = true, vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  ///< seconds, roughly, that the spring-back takes
    bool inertia = true;
    float decelerationRate = 0.135f;  ///< of the speed that is left after a second
    Ref<Scrollbar> horizontalScrollbar, verticalScrollbar;
    Event<Vec2> onValueChanged;

    Vec2 Velocity() const { return _velocity; }
    void SetVelocity(Vec2 velocity) { _velocity = velocity; }
    bool IsDragging() const { return _dragging; }
    /// (0, 0) shows the content's lower left corner, (1, 1) its upper right.
    Vec2 NormalizedPosition() const;
    void SetNormalizedPosition(Vec2 position);
    void StopMovement() { _velocity = Vec2(0); }

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;

    std::unique_ptr<Component> Copy() const override { return std::make_unique<ScrollRect>(*this); }

protected:
    void Start() override;
    void Update() override;
    void Relink(const CopyMap& copies) override;

private:
    RectTransform& View() const;
    /// The content's rectangle in the viewport's space were its anchored position `position`, grown to the
    /// viewport's size about its pivot where it is smaller.
    Rect ContentBounds(Vec2 position) const;
    /// What would bring the content at `position` back inside the viewport.
    Vec2 OffsetAt(Vec2 position) const;
    void MoveContent(Vec2 position);
    void ShowScrollbars();
    void OnScrollbar(int axis, float value);

    Vec2 _velocity{0};
    bool _dragging = false;
    Vec2 _pointerStart{0}, _contentStart{0}, _previous{0};
    bool _updatingScrollbars = false;
};

}  // namespace KIVO::UI
