#pragma once

#include "base/event.h"
#include "engine/ui/selectable.h"

namespace KIVO::UI {

/// Raises `onClick` when it is tapped, or when Return is pressed on it while it is selected.
class Button : public Selectable, public PointerClickHandler, public SubmitHandler {
public:
    Event<> onClick;

    void OnPointerClick(PointerEventData& data) override;
    void OnSubmit() override;

    std::unique_ptr<Component> Copy() const override { return std::make_unique<Button>(*this); }

private:
    void Press();
};

}  // namespace KIVO::UI
