/*
 * Turns a press and release into a selection unless the pointer travelled too far or the button is
 * not interactable.
 */
#include "app/screens/button_id.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

namespace KIVO::App {

void ButtonID::OnPointerDown(UI::PointerEventData& data) {
    downPosition = data.position;
}

void ButtonID::OnPointerUp(UI::PointerEventData& data) {
    if (glm::distance(data.position, downPosition) >= deltaTreshold) return;
    // An object without a UI::Button still selects.
    if (auto* button = Object().GetComponent<UI::Button>(); button && !button->IsInteractable()) return;
    FireOnClick();
}

void ButtonID::FireOnClick() {
    OnSelect.Raise(*this);
}

}  // namespace KIVO::App
