#pragma once

#include "engine/scene/component.h"
#include "engine/ui/event_system.h"

namespace KIVO::UI {
class Label;
}

namespace KIVO::Core {

/// On a rich-text label: a click on one of its links opens the link's address, when it is http, https or mailto.
/// Any other scheme (a file, a script, the app's own) is refused with a warning.
class HyperlinkController final : public Component, public UI::PointerClickHandler {
public:
    void OnPointerClick(UI::PointerEventData& data) override;

protected:
    void Awake() override;
    std::unique_ptr<Component> Copy() const override { return std::make_unique<HyperlinkController>(*this); }

private:
    Ref<UI::Label> _label;
};

}  // namespace KIVO::Core
