#pragma once

#include "core/settings/core_configuration.h"
#include "engine/scene/component.h"

namespace KIVO::UI {
class Button;
class Image;
class RectTransform;
}  // namespace KIVO::UI

namespace KIVO::Core {

/// The floating button that opens the kit's main window, in the corner that the core configuration names.
class StartButton final : public Component {
public:
    void Init(const CoreConfiguration& coreConfiguration) { _coreConfiguration = coreConfiguration; }
    /// Activates it and places it `MARGIN` units in from its corner.
    void Show();
    void Hide();
    void SetButtonIdle(bool value) { value ? Dim() : Light(); }
    void Dim();
    void Light();
    UI::Button& Button() const { return *_startButton; }

    /// Set by the template.
    Ref<UI::Image> _image;
    Ref<UI::RectTransform> _rectTransform;
    Ref<UI::Button> _startButton;

private:
    CoreConfiguration _coreConfiguration;
};

}  // namespace KIVO::Core
