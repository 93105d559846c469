/*
 * Moves the UI selection with the arrow keys on tvOS, passing over inactive controls. One instance
 * per running engine registers itself in Awake and holds the current control. Update turns each
 * arrow key into a direction, Step follows the navigation links from the held control, and
 * ProcessDirection announces the result and applies it to the event system.
 */
#include "ui_kit/controller_navigation.h"

#include <typeinfo>

#include "base/log.h"
#include "engine/engine_local.h"
#include "engine/host/host.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/event_system.h"
#include "engine/ui/selectable.h"

namespace KIVO::Core {
namespace {

enum Link { LEFT, RIGHT, UP, DOWN };

// Indexed by Link, so the order here must match the enum.
Ref<UI::Selectable> UI::Navigation::* const LINKS[] = {&UI::Navigation::left, &UI::Navigation::right,
                                                       &UI::Navigation::up, &UI::Navigation::down};

}  // namespace

Ref<ControllerNavigation>& ControllerNavigation::Instance() {
    return EngineLocal<Ref<ControllerNavigation>>();
}

// Does nothing while no instance is registered.
void ControllerNavigation::SetDefault(UI::Selectable* selectable) {
    if (Instance()) Instance()->SetDefaultSelectable(selectable);
}

void ControllerNavigation::Awake() {
    // The first instance stays; a later one destroys itself and must not reach the lines below,
    // which would replace the registered one.
    if (Instance() && Instance().Get() != this) {
        Destroy(*this);
        return;
    }
    Instance() = this;
    Object().KeepAcrossScenes();
}

void ControllerNavigation::OnDestroy() {
    // The check matters when a duplicate is destroyed: it must not clear the entry of the instance
    // still in use.
    if (Instance().Get() == this) Instance() = nullptr;
}

void ControllerNavigation::Update() {
    if (CurrentHost().RunningPlatform() != Platform::TvOS) return;
    // The UI has already moved the selection along the same links for this frame's arrow key; the step below starts
    // again from the control this component holds, so that the inactive ones are skipped, and its choice stands.
    for (const auto& typed : Input().Typing()) {
        const Key* key = std::get_if<Key>(&typed);
        if (!key) continue;
        switch (*key) {
            case Key::Left: ProcessDirection(Direction::LEFT); break;
            case Key::Right: ProcessDirection(Direction::RIGHT); break;
            case Key::Up: ProcessDirection(Direction::UP); break;
            case Key::Down: ProcessDirection(Direction::DOWN); break;
            default: break;
        }
    }
}

// Null clears both the held control and the selection; arrow keys then find nothing to start from
// until a new default is set.
void ControllerNavigation::SetDefaultSelectable(UI::Selectable* selectable) {
    _currentSelectable = selectable;
    UI::EventSystem::Current().SetSelected(selectable ? &selectable->Object() : nullptr);
    if (selectable) selectable->OnSelect();
}

// Returns the first active control along one kind of link: from A, with B inactive and C active
// behind it, the result is C. It only looks and leaves the held control alone.
UI::Selectable* ControllerNavigation::Step(int link) const {
    UI::Selectable* at = _currentSelectable.Get();
    // Links may form a ring, so without the limit a ring of inactive controls would never end.
    for (int steps = 0; at && steps < MAX_STEPS; ++steps) {
        at = (at->navigation.*LINKS[link]).Get();
        if (!at) return nullptr;
        Log::Info("selectable = " + at->Object().Name() + " (" + typeid(*at).name() + ")");
        if (at->Object().ActiveInHierarchy()) return at;
    }
    return nullptr;  // a loop of inactive links ends with none
}

UI::Selectable* ControllerNavigation::SelectLeft() const {
    return Step(LEFT);
}
UI::Selectable* ControllerNavigation::SelectRight() const {
    return Step(RIGHT);
}
UI::Selectable* ControllerNavigation::SelectUp() const {
    return Step(UP);
}
UI::Selectable* ControllerNavigation::SelectDown() const {
    return Step(DOWN);
}

// The event is raised even when nothing was found, so handlers must accept null. It also comes
// before the held control changes, so a handler that calls a Select function still steps from the
// old one.
void ControllerNavigation::ProcessDirection(Direction direction) {
    UI::Selectable* next = nullptr;
    switch (direction) {
        case Direction::LEFT: OnSelectLeft.Raise(next = SelectLeft()); break;
        case Direction::RIGHT: OnSelectRight.Raise(next = SelectRight()); break;
        case Direction::UP: OnSelectUp.Raise(next = SelectUp()); break;
        case Direction::DOWN: OnSelectDown.Raise(next = SelectDown()); break;
        default: break;
    }
    // The direction is recorded even if the selection does not move.
    _direction = direction;
    if (next) {
        _currentSelectable = next;
        UI::EventSystem::Current().SetSelected(&next->Object());
    } else if (_currentSelectable) {
        // The UI's own move of this frame is undone: the selection stays where it was.
        UI::EventSystem::Current().SetSelected(&_currentSelectable->Object());
    }
}

}  // namespace KIVO::Core
