#pragma once

#include <memory>

#include "base/event.h"
#include "engine/math.h"
#include "engine/scene/component.h"

namespace KIVO {
struct Sprite;
}
namespace KIVO::UI {
class Button;
class Image;
class RectTransform;
}  // namespace KIVO::UI

namespace KIVO::Core {

/// An on/off switch drawn as a ground and a sliding knob; the button on the same object flips it.
class CustomToggle final : public Component {
public:
    bool IsOn() const { return _isOn; }
    /// Shows the state and raises `OnValueChanged`, also when the value did not change.
    void SetIsOn(bool value);
    /// The ground's look, and the knob's anchored x: 0 when on (at the right end of the ground, from which it hangs),
    /// else the ground's width less the knob's, to the left.
    void SetSelected(bool active);
    void ChangeState() { SetIsOn(!_isOn); }
    /// The button on its object; there before the toggle wakes.
    UI::Button& Button() const;

    /// What the toggle raises with its value.
    using OnToggleValueChanged = Event<bool>;
    OnToggleValueChanged OnValueChanged;

    /// Set by the template. The ground is tinted with the colours when it has no pictures.
    Ref<UI::Image> _bkgImage;
    std::shared_ptr<Sprite> _bkgOnSprite, _bkgOffSprite;
    Color _bkgOnColor = Color::White(), _bkgOffColor = Color::White();
    Ref<UI::RectTransform> _iconRectTransform;

protected:
    void Awake() override;

private:
    Ref<UI::RectTransform> _bkgRectTransform;
    Ref<UI::Button> _button;
    bool _isOn = false;
};

}  // namespace KIVO::Core
