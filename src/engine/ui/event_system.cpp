/*
 * Turns touches and keys into calls on UI objects. Each finger that is down has an entry in
 * `_pointers`, which goes through `Press`, `Move` and `Release`; these begin by having `Hover`
 * find what is under the finger. The targets of press and drag are chosen at the press, not by
 * where the finger is later. Keys go to the selected object, and come after the touches, which may
 * change the selection. Layout has its own step in the frame, and runs before touches are handled
 * as well.
 */
#include "engine/ui/event_system.h"

#include "engine/engine_local.h"
#include "engine/frame.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout.h"

namespace KIVO::UI {
namespace {

/// The graphics that a point may land on, in drawing order, pruned by masks and canvas groups.
void Candidates(SceneObject& object, Vec2 point, bool blocks, bool isRoot, std::vector<Graphic*>& found) {
    if (!object.ActiveInHierarchy()) return;
    if (const Canvas* canvas = object.GetComponent<Canvas>(); !isRoot && canvas && canvas->IsRoot()) return;
    if (const auto* group = object.GetComponent<CanvasGroup>(); group && group->Enabled()) {
        // The search goes on when `blocks` is false, as a group further down that ignores its
        // parents can turn it on again.
        blocks = (group->ignoreParentGroups || blocks) && group->blocksRaycasts;
    }
    for (const auto& component : object.Components()) {
        auto* graphic = dynamic_cast<Graphic*>(component.get());
        if (blocks && graphic && graphic->IsActiveAndEnabled() && graphic->raycastTarget) found.push_back(graphic);
    }
    // Tested after the object's own graphics: a mask limits its children, not itself.
    if (const auto* mask = object.GetComponent<Mask>(); mask && mask->Enabled()) {
        if (!RectOf(object).ContainsScreenPoint(point)) return;
    }
    for (Transform* child : object.GetTransform().Children()) {
        Candidates(child->Object(), point, blocks, false, found);
    }
}

}  // namespace

EventSystem& EventSystem::Current() {
    return EngineLocal<EventSystem>();
}

EventSystem::EventSystem() {
    Frame().uiInput.Subscribe(this, &EventSystem::TakeInput);
    Frame().layout.Subscribe(this, &EventSystem::LayoutAll);
}

bool GroupsAllowInteraction(const SceneObject& object) {
    for (const SceneObject* at = &object; at; at = at->Parent()) {
        const auto* group = at->GetComponent<CanvasGroup>();
        if (!group || !group->Enabled()) continue;
        // Asked before `ignoreParentGroups`, as a group that ignores its parents can still refuse
        // for itself.
        if (!group->interactable) return false;
        if (group->ignoreParentGroups) break;
    }
    return true;
}

SceneObject* EventSystem::Raycast(Vec2 point) const {
    for (Canvas* canvas : Canvas::TopFirst()) {
        std::vector<Graphic*> found;
        bool blocks = true;
        // Groups above a nested canvas count too, the nearest first; `Candidates` sees to the
        // canvas's own.
        for (SceneObject* above = canvas->Object().Parent(); above; above = above->Parent()) {
            if (const auto* group = above->GetComponent<CanvasGroup>(); group && group->Enabled()) {
                blocks = blocks && group->blocksRaycasts;
                if (group->ignoreParentGroups) break;
            }
        }
        Candidates(canvas->Object(), point, blocks, true, found);
        // Backwards through the drawing order, so that the topmost graphic under the point wins.
        for (auto graphic = found.rbegin(); graphic != found.rend(); ++graphic) {
            if ((*graphic)->Hits(point)) return &(*graphic)->Object();
        }
    }
    return nullptr;
}

void EventSystem::SetSelected(SceneObject* object) {
    if (_selected.Get() == object) return;
    // The old object is told while it is still the selected one, the new object once it is.
    Execute<DeselectHandler>(_selected.Get(), [](DeselectHandler& h) { h.OnDeselect(); });
    _selected = object;
    Execute<SelectHandler>(object, [](SelectHandler& h) { h.OnSelect(); });
}

void EventSystem::LayoutAll() {
    // The enabled canvases are the overlays; no search of the scene.
    for (Overlay* overlay : Overlays::Current().Sorted()) {
        auto* canvas = dynamic_cast<Canvas*>(overlay);
        // A rebuild from the top covers nested canvases, so those are skipped.
        if (canvas && canvas->IsTopLevel() && canvas->IsActiveAndEnabled()) canvas->RebuildLayout();
    }
}

void EventSystem::TakeInput() {
    const auto& touches = Input().Touches();
    if (!touches.empty()) LayoutAll();  // so that a press lands on what is shown now
    for (const Touch& touch : touches) {
        auto data = std::ranges::find(_pointers, touch.fingerId, &PointerEventData::pointerId);
        if (touch.phase == TouchPhase::Began) {
            // The end of this finger's last touch was missed, so that press is finished before the
            // new one starts.
            if (data != _pointers.end()) Release(*data), _pointers.erase(data);
            _pointers.push_back({.pointerId = touch.fingerId, .position = touch.position});
            Press(_pointers.back());
            continue;
        }
        if (data == _pointers.end()) continue;
        // Needs the old position: from (100, 200) to (104, 197) it is (4, -3).
        data->delta = touch.position - data->position;
        data->position = touch.position;
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            Release(*data);
            _pointers.erase(data);
        } else if (touch.phase == TouchPhase::Moved) {
            Move(*data);
        }
    }
    TakeKeys();
}

void EventSystem::Hover(PointerEventData& data) {
    data.hovered = Raycast(data.position);
    SceneObject* entered = HandlerFor<PointerEnterHandler>(data.hovered.Get());
    // Moving between parts of the same control is neither an exit nor an enter.
    if (entered == data.pointerEnter.Get()) return;
    Execute<PointerExitHandler>(data.pointerEnter.Get(), [&](PointerExitHandler& h) { h.OnPointerExit(data); });
    data.pointerEnter = entered;
    Execute<PointerEnterHandler>(entered, [&](PointerEnterHandler& h) { h.OnPointerEnter(data); });
}

void EventSystem::Press(PointerEventData& data) {
    data.pressPosition = data.position;
    data.delta = Vec2(0);
    data.eligibleForClick = true;
    data.pressTime = Time().unscaledTime;
    Hover(data);
    SceneObject* hit = data.hovered.Get();
    SceneObject* press = HandlerFor<PointerDownHandler>(hit);
    // A control that handles only clicks has to count as pressed too, or `Release` would not click
    // it.
    if (!press) press = HandlerFor<PointerClickHandler>(hit);
    // A press elsewhere than on the selected control takes the selection away from it.
    if (_selected && (!hit || !hit->GetTransform().IsChildOf(_selected->GetTransform()))) SetSelected(nullptr);
    data.pointerPress = press;
    // Comes after the old selection is cleared, so that one made by this handler lasts.
    Execute<PointerDownHandler>(press, [&](PointerDownHandler& h) { h.OnPointerDown(data); });
    // Sought apart from the press, so that a list can be dragged by a button inside it.
    data.pointerDrag = HandlerFor<DragHandler>(hit);
    Execute<InitializePotentialDragHandler>(
        data.pointerDrag.Get(), [&](InitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::Move(PointerEventData& data) {
    Hover(data);
    if (!data.pointerDrag) return;
    // Measured from the press, not from the last move: with a threshold of 10, straight steps of 4
    // start the drag at the third. It then stays on, even back at the starting point.
    if (!data.dragging && glm::length(data.position - data.pressPosition) >= dragThreshold) {
        data.dragging = true;
        Execute<BeginDragHandler>(data.pointerDrag.Get(), [&](BeginDragHandler& h) { h.OnBeginDrag(data); });
        // The drag takes the finger away from another control, which is let go here and gets
        // neither a click nor a second `OnPointerUp` from `Release`. A control that is itself
        // dragged keeps its press.
        if (data.pointerPress != data.pointerDrag) {
            Execute<PointerUpHandler>(data.pointerPress.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(data); });
            data.eligibleForClick = false;
            data.pointerPress = nullptr;
        }
    }
    if (data.dragging) Execute<DragHandler>(data.pointerDrag.Get(), [&](DragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Release(PointerEventData& data) {
    Hover(data);
    SceneObject* hit = data.hovered.Get();
    Execute<PointerUpHandler>(data.pointerPress.Get(), [&](PointerUpHandler& h) { h.OnPointerUp(data); });
    SceneObject* click = HandlerFor<PointerClickHandler>(hit);
    // The finger has to come up over the control it went down on. Sliding off and back still
    // clicks, unless the drag of another object has begun.
    if (data.eligibleForClick && data.pointerPress && click == data.pointerPress.Get()) {
        ++data.clickCount;
        Execute<PointerClickHandler>(click, [&](PointerClickHandler& h) { h.OnPointerClick(data); });
    }
    if (data.dragging) {
        // Comes before the end of the drag, so that the receiver still finds `dragging` and
        // `pointerDrag` set.
        Execute<DropHandler>(HandlerFor<DropHandler>(hit), [&](DropHandler& h) { h.OnDrop(data); });
        Execute<EndDragHandler>(data.pointerDrag.Get(), [&](EndDragHandler& h) { h.OnEndDrag(data); });
    }
    data.dragging = false;
    data.pointerPress = data.pointerDrag = nullptr;
    // A lifted finger is over nothing, so it leaves what it had entered.
    Execute<PointerExitHandler>(data.pointerEnter.Get(), [&](PointerExitHandler& h) { h.OnPointerExit(data); });
    data.pointerEnter = nullptr;
}

void EventSystem::TakeKeys() {
    SceneObject* selected = _selected.Get();
    if (!selected || !selected->ActiveInHierarchy()) return;
    InputState& input = Input();
    const std::pair<Key, MoveDirection> moves[] = {{Key::Left, MoveDirection::Left},
                                                   {Key::Right, MoveDirection::Right},
                                                   {Key::Up, MoveDirection::Up},
                                                   {Key::Down, MoveDirection::Down}};
    for (const auto& [key, direction] : moves) {
        // A key without a handler is not consumed.
        if (!input.KeyDown(key) || !HandlerFor<MoveHandler>(selected)) continue;
        input.ConsumeKey(key);
        Execute<MoveHandler>(selected, [&](MoveHandler& h) { h.OnMove(direction); });
        // One move a frame: with Left and Down together Left wins by the order above, and Return
        // is not looked at.
        return;
    }
    // The selected object has to handle this itself; a handler found on another object does not
    // count.
    if (input.KeyDown(Key::Return) && HandlerFor<SubmitHandler>(selected) == selected) {
        input.ConsumeKey(Key::Return);
        Execute<SubmitHandler>(selected, [](SubmitHandler& h) { h.OnSubmit(); });
    }
}

}  // namespace KIVO::UI
