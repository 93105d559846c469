#pragma once

#include <string>

#include "app/data_manager.h"
#include "base/event.h"
#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/ui/event_system.h"

namespace KIVO::App {

/// A button that names what it selects. A press selects only when the pointer comes up less than `deltaTreshold`
/// pixels from where it went down, so that a drag that scrolls a list selects nothing.
class ButtonID : public Component, public UI::PointerDownHandler, public UI::PointerUpHandler {
public:
    void SetID(std::string value) { id = std::move(value); }
    void OnPointerDown(UI::PointerEventData& data) override;
    void OnPointerUp(UI::PointerEventData& data) override;
    /// Raises `OnSelect` with this button.
    virtual void FireOnClick();

    std::string id;
    ProductHeader productHeader;  ///< for buttons that stand for a product
    float deltaTreshold = 8;      ///< pixels
    Event<ButtonID&> OnSelect;

private:
    Vec2 downPosition{0};
};

}  // namespace KIVO::App
