#pragma once

#include <string>

#include "base/event.h"
#include "engine/scene/component.h"
#include "engine/ui/event_system.h"

namespace KIVO::UI {
class InputField;
}

namespace KIVO::Core {

/// Beside a text input field: tells when the field is selected, with its current text. A tap still starts editing
/// through the field's own click handling.
class CustomInputField final : public Component, public UI::SelectHandler {
public:
    Event<const std::string&> onSelect;
    void OnSelect() override;

protected:
    void Awake() override;
    std::unique_ptr<Component> Copy() const override { return std::make_unique<CustomInputField>(*this); }

private:
    Ref<UI::InputField> _field;
};

}  // namespace KIVO::Core
