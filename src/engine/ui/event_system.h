#pragma once

#include <optional>
#include <vector>

#include "base/lifetime.h"
#include "engine/math.h"

namespace KIVO {
class Camera;
class SceneObject;
}  // namespace KIVO

namespace KIVO::UI {

/// One finger's press, as the controls see it. Positions are screen pixels.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0}, delta{0}, pressPosition{0};
    /// What lies under the pointer now, and what took the press, the drag and the last entry.
    Ref<SceneObject> hovered, pointerPress, pointerDrag, pointerEnter;
    bool dragging = false;
    /// Cleared when the pointer leaves to drag, so that the release is no click.
    bool eligibleForClick = false;
    int clickCount = 0;
    double pressTime = 0;
    /// Null: the canvases lie over the screen.
    const Camera* pressEventCamera = nullptr;
    const Camera* enterEventCamera = nullptr;
};

/// What the controls answer. A component that takes part derives from the ones it needs; the event goes to the
/// nearest object, from the one under the pointer upwards, that has an enabled component for it.
struct PointerDownHandler {
    virtual ~PointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};
struct PointerUpHandler {
    virtual ~PointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};
struct PointerClickHandler {
    virtual ~PointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};
struct PointerEnterHandler {
    virtual ~PointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& data) = 0;
};
struct PointerExitHandler {
    virtual ~PointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& data) = 0;
};
struct InitializePotentialDragHandler {
    virtual ~InitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& data) = 0;
};
struct BeginDragHandler {
    virtual ~BeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& data) = 0;
};
struct DragHandler {
    virtual ~DragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};
struct EndDragHandler {
    virtual ~EndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& data) = 0;
};
struct DropHandler {
    virtual ~DropHandler() = default;
    virtual void OnDrop(PointerEventData& data) = 0;
};
struct SelectHandler {
    virtual ~SelectHandler() = default;
    virtual void OnSelect() = 0;
};
struct DeselectHandler {
    virtual ~DeselectHandler() = default;
    virtual void OnDeselect() = 0;
};
/// Return on the selected control.
struct SubmitHandler {
    virtual ~SubmitHandler() = default;
    virtual void OnSubmit() = 0;
};
enum class MoveDirection { Left, Up, Right, Down };
/// An arrow key on the selected control.
struct MoveHandler {
    virtual ~MoveHandler() = default;
    virtual void OnMove(MoveDirection direction) = 0;
};

/// Hands the pointer and the keys to the UI, runs the layouts and keeps the selection. One for the running engine;
/// it starts with the first canvas.
class EventSystem final : public Tracked {
public:
    static EventSystem& Current();
    EventSystem();

    /// Pixels that a finger moves before a press becomes a drag.
    float dragThreshold = 10;

    /// The topmost graphic that takes the pointer at this screen point, over all canvases, or null.
    SceneObject* Raycast(Vec2 screenPoint) const;
    /// The nearest object, from `object` upwards, that has an enabled component for `Handler`.
    template <class Handler>
    static SceneObject* HandlerFor(SceneObject* object);

    SceneObject* Selected() const { return _selected.Get(); }
    /// Deselects the one before; null selects nothing.
    void SetSelected(SceneObject* object);

    /// The press of each finger that is down.
    const std::vector<PointerEventData>& Pointers() const { return _pointers; }

    /// Runs the layouts of all canvases now.
    void LayoutAll();

private:
    void TakeInput();
    void Press(PointerEventData& data);
    void Move(PointerEventData& data);
    void Release(PointerEventData& data);
    void Hover(PointerEventData& data);
    void TakeKeys();

    Ref<SceneObject> _selected;
    std::vector<PointerEventData> _pointers;
};

/// Whether the controls of `object` take input: no canvas group above turns that off.
bool GroupsAllowInteraction(const SceneObject& object);

/// Calls `call` on every enabled component of `object` that is a `Handler`, logging what it throws.
template <class Handler, class Call>
void Execute(SceneObject* object, const Call& call);

}  // namespace KIVO::UI

#include "engine/ui/event_system_inline.h"
