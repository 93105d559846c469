#pragma once

#include "base/event.h"
#include "engine/scene/component.h"

namespace KIVO::UI {
class Selectable;
}

namespace KIVO::Core {

/// On the TV platform: keeps the selected control and moves the selection along the explicit links that the panels
/// set, skipping controls whose objects are inactive. One per process, kept across scenes. On the TV platform the
/// arrow keys of the frame drive it.
class ControllerNavigation final : public Component {
public:
    enum class Direction { NONE = 0, LEFT = 1, RIGHT = 2, UP = 3, DOWN = 4 };
    static constexpr float SCROLL_DELAY = 0.2f;  ///< seconds; not used to pace moves
    /// A step along links that come back without an active control ends with none after this many links.
    static constexpr int MAX_STEPS = 64;

    static Ref<ControllerNavigation>& Instance();
    /// `SetDefaultSelectable` on the instance, when there is one.
    static void SetDefault(UI::Selectable* selectable);

    /// Selects it and runs its select reaction even when it was already selected.
    void SetDefaultSelectable(UI::Selectable* selectable);
    void ProcessDirection(Direction direction);
    UI::Selectable* SelectLeft() const;
    UI::Selectable* SelectRight() const;
    UI::Selectable* SelectUp() const;
    UI::Selectable* SelectDown() const;
    UI::Selectable* CurrentSelectable() const { return _currentSelectable.Get(); }
    /// The direction processed last.
    Direction LastDirection() const { return _direction; }

    /// Raised for each processed direction with the control the move leads to, or null.
    Event<UI::Selectable*> OnSelectUp, OnSelectDown, OnSelectLeft, OnSelectRight;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    UI::Selectable* Step(int link) const;

    Ref<UI::Selectable> _currentSelectable;
    Direction _direction = Direction::NONE;
};

}  // namespace KIVO::Core
