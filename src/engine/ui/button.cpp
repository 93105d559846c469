/*
 * Turns both a tap and a submit into `onClick`, unless the button is not interactable.
 */
#include "engine/ui/button.h"

namespace KIVO::UI {

void Button::OnPointerClick(PointerEventData& /*data*/) {
    Press();
}

void Button::OnSubmit() {
    Press();
}

void Button::Press() {
    if (IsInteractable()) onClick.RaiseThrough([](const auto& call) { Guarded(call); });
}

}  // namespace KIVO::UI
