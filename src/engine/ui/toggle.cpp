/*
 * Flips a control on a tap or Return and keeps the toggles of a group exclusive. `Flip` checks
 * whether the user may change it, then `SetIsOn` stores the value, has the group turn the others
 * off, and raises the event last.
 */
#include "engine/ui/toggle.h"

#include "engine/scene/scene_object.h"

namespace KIVO::UI {

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::Relink(const CopyMap& copies) {
    Selectable::Relink(copies);
    copies.Relink(graphic);
    copies.Relink(group);
}

void Toggle::SetIsOn(bool on, bool notify) {
    if (on == _on) return;
    _on = on;
    if (on && group) group->NotifyOn(*this);
    ShowGraphic();
    if (notify) onValueChanged.RaiseThrough([](const auto& call) { Guarded(call); }, on);
}

void Toggle::OnPointerClick(PointerEventData& /*data*/) {
    Flip();
}

void Toggle::OnSubmit() {
    Flip();
}

void Toggle::Flip() {
    if (!IsInteractable()) return;
    // Only the user is held back here; code can still turn the last one off through `SetIsOn`.
    if (_on && group && !group->allowSwitchOff) return;
    SetIsOn(!_on);
}

void Toggle::ShowGraphic() {
    if (graphic) graphic->SetEnabled(_on);
}

Toggle* ToggleGroup::ActiveToggle() const {
    for (Selectable* selectable : AllSelectables()) {
        auto* toggle = dynamic_cast<Toggle*>(selectable);
        if (toggle && toggle->group == this && toggle->IsOn()) return toggle;
    }
    return nullptr;
}

void ToggleGroup::NotifyOn(Toggle& on) {
    // Walks a copy, since turning a toggle off raises its event, and a handler may enable or
    // disable controls and so change the list.
    for (Selectable* selectable : std::vector(AllSelectables())) {
        auto* toggle = dynamic_cast<Toggle*>(selectable);
        if (toggle && toggle != &on && toggle->group == this) toggle->SetIsOn(false);
    }
}

}  // namespace KIVO::UI
