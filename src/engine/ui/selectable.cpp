/*
 * Turns pointer, selection and arrow key events into the tint of a control. The pointer and
 * selection handlers set a flag, `CurrentState` works the state out afresh from the flags and from
 * whether the control is interactable, and `ShowState` tints the target graphic. Selection belongs
 * to the `EventSystem`: `Select` asks it, and `OnSelect` and `OnDeselect` record the answer.
 * `OnEnable` and `OnDisable` keep up the list behind `AllSelectables`, which the search for a
 * neighbour walks.
 */
#include "engine/ui/selectable.h"

#include "engine/engine_local.h"
#include "engine/scene/scene_object.h"

namespace KIVO::UI {
namespace {

Vec2 DirectionOf(MoveDirection direction) {
    switch (direction) {
        case MoveDirection::Left: return {-1, 0};
        case MoveDirection::Right: return {1, 0};
        case MoveDirection::Up: return {0, 1};
        case MoveDirection::Down: return {0, -1};
    }
    return {0, 0};
}

struct SelectableList {
    std::vector<Selectable*> all;
};

}  // namespace

std::vector<Selectable*>& AllSelectables() {
    return EngineLocal<SelectableList>().all;
}

void Selectable::Awake() {
    if (!targetGraphic) targetGraphic = Object().GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    AllSelectables().push_back(this);
    ShowState(CurrentState());
}

void Selectable::OnDisable() {
    std::erase(AllSelectables(), this);
    // Dropped here so that the control doesn't come back pressed or hovered when it is enabled
    // again.
    _pressed = _hovered = false;
    ShowState(CurrentState());
}

void Selectable::Update() {
    ShowState(CurrentState());  // canvas groups above may have changed
}

void Selectable::Relink(const CopyMap& copies) {
    copies.Relink(targetGraphic);
    copies.Relink(navigation.up), copies.Relink(navigation.down);
    copies.Relink(navigation.left), copies.Relink(navigation.right);
}

void Selectable::SetInteractable(bool interactable) {
    _interactable = interactable;
    // A control that takes no input mustn't keep the selection, or the keys would still go to it.
    if (!interactable && EventSystem::Current().Selected() == &Object()) EventSystem::Current().SetSelected(nullptr);
    ShowState(CurrentState());
}

bool Selectable::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && GroupsAllowInteraction(Object());
}

// The first match wins. A disabled control shows as such even while its flags are set, and a press
// outranks selection, which the same press usually brings about.
Selectable::State Selectable::CurrentState() const {
    if (!IsInteractable()) return State::Disabled;
    if (_pressed) return State::Pressed;
    if (_selected) return State::Selected;
    if (_hovered) return State::Highlighted;
    return State::Normal;
}

void Selectable::ShowState(State state) {
    if (!targetGraphic) return;
    // In the order of `State`, whose value is the index; a new state needs its tint at the same
    // place.
    const Color tints[] = {colors.normal, colors.highlighted, colors.pressed, colors.selected, colors.disabled};
    targetGraphic->tint = tints[int(state)];
}

void Selectable::Select() {
    if (IsInteractable()) EventSystem::Current().SetSelected(&Object());
}

Selectable* Selectable::FindSelectableOn(MoveDirection direction) const {
    if (navigation.mode == Navigation::Mode::None) return nullptr;
    if (navigation.mode == Navigation::Mode::Explicit) {
        // Indexed by the direction, so the order here has to be that of `MoveDirection`.
        const Ref<Selectable>* next[] = {&navigation.left, &navigation.up, &navigation.right, &navigation.down};
        return next[int(direction)]->Get();
    }
    const Vec2 way = DirectionOf(direction);
    const Vec2 from = RectOf(Object()).ScreenRect().Center();
    Selectable* best = nullptr;
    float bestScore = 0;
    for (Selectable* other : AllSelectables()) {
        if (other == this || !other->IsInteractable() || other->navigation.mode == Navigation::Mode::None) continue;
        const Vec2 offset = RectOf(other->Object()).ScreenRect().Center() - from;
        const float along = glm::dot(way, offset);
        // Leaves out what lies behind or exactly to the side, and a control with the same centre,
        // whose zero distance would otherwise be divided by below.
        if (along <= 0) continue;
        // Favours those straight ahead and near: the cosine over the distance.
        const float score = along / glm::dot(offset, offset);
        // Going right, a control at (100, 0) scores 100 / 10000 = 0.01 and one at (100, 100)
        // scores 100 / 20000 = 0.005, so the first wins. On a tie the one enabled earlier stays.
        if (score > bestScore) best = other, bestScore = score;
    }
    return best;
}

void Selectable::OnPointerDown(PointerEventData& /*data*/) {
    if (!IsInteractable()) return;
    _pressed = true;
    Select();
    ShowState(CurrentState());
}

void Selectable::OnPointerUp(PointerEventData& /*data*/) {
    _pressed = false;
    ShowState(CurrentState());
}

void Selectable::OnPointerEnter(PointerEventData& /*data*/) {
    _hovered = true;
    ShowState(CurrentState());
}

void Selectable::OnPointerExit(PointerEventData& /*data*/) {
    // Leaving ends the press too: a pointer that slides off and back shows hover, not a press,
    // until it goes down again.
    _hovered = _pressed = false;
    ShowState(CurrentState());
}

void Selectable::OnSelect() {
    _selected = true;
    ShowState(CurrentState());
}

void Selectable::OnDeselect() {
    _selected = false;
    ShowState(CurrentState());
}

void Selectable::OnMove(MoveDirection direction) {
    if (Selectable* next = FindSelectableOn(direction)) next->Select();
}

}  // namespace KIVO::UI
