/*
 * Passes the selection of a text input field on to subscribers, reading the text only when there
 * are any.
 */
#include "ui_kit/controls/custom_input_field.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/input_field.h"

namespace KIVO::Core {

void CustomInputField::Awake() {
    _field = &Object().RequireComponent<UI::InputField>();
}

void CustomInputField::OnSelect() {
    if (onSelect.HasSubscribers()) onSelect.Raise(_field->Text());
}

}  // namespace KIVO::Core
