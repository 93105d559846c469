#include "ui_kit/controls/custom_toggle.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"

namespace KIVO::Core {

void CustomToggle::Awake() {
    _bkgRectTransform = &UI::RectOf(_bkgImage->Object());
    _button = &Object().RequireComponent<UI::Button>();
    _button->onClick.Subscribe(this, &CustomToggle::ChangeState);
}

UI::Button& CustomToggle::Button() const {
    return Object().RequireComponent<UI::Button>();
}

void CustomToggle::SetIsOn(bool value) {
    _isOn = value;
    SetSelected(value);
    OnValueChanged.Raise(_isOn);
}

void CustomToggle::SetSelected(bool active) {
    const auto& sprite = active ? _bkgOnSprite : _bkgOffSprite;
    if (sprite) _bkgImage->sprite = sprite;
    _bkgImage->color = active ? _bkgOnColor : _bkgOffColor;
    if (!_bkgRectTransform) _bkgRectTransform = &UI::RectOf(_bkgImage->Object());
    // The knob hangs from the ground's right edge: x 0 is the right end, and off it slides the whole free width left.
    const float x = active ? 0 : -(_bkgRectTransform->Size().x - _iconRectTransform->Size().x);
    _iconRectTransform->SetAnchoredPosition({x, _iconRectTransform->AnchoredPosition().y});
}

}  // namespace KIVO::Core
