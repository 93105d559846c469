#pragma once

#include <memory>

#include "engine/math.h"
#include "engine/scene/component.h"

namespace KIVO {
struct Sprite;
}
namespace KIVO::UI {
class Button;
class Image;
class Label;
}  // namespace KIVO::UI

namespace KIVO::Core {

class LoginWindow;

/// A tab button of the login window: its ground, icon and text show whether it is the chosen tab. The derived tabs
/// say what a tap does.
class UiTab : public Component {
public:
    void Init(LoginWindow& loginWindow);
    void SetSelected(bool selected);
    /// A tap on the tab; the base does nothing.
    virtual void OnButtonClicked() {}

    /// Set by the template.
    Ref<UI::Image> _bkgImage;
    Color _bkgSelectedColor = Color::White(), _bkgNotSelectedColor = Color::White();
    Ref<UI::Image> _icon;
    std::shared_ptr<Sprite> _iconSelectedSprite, _iconNotSelectedSprite;
    Ref<UI::Label> _text;
    /// An icon drawn as a glyph of the icon font, coloured like the text; may be null.
    Ref<UI::Label> _iconGlyph;
    Color _textSelectedColor = Color::White(), _textNotSelectedColor = Color::White();

protected:
    void Awake() override;
    LoginWindow* Window() const { return _loginWindow.Get(); }

private:
    Ref<LoginWindow> _loginWindow;
    Ref<UI::Button> _button;
};

}  // namespace KIVO::Core

namespace KIVO::Core {

/// The friends tab of the login window.
class FriendsUiTab final : public UiTab {
public:
    void OnButtonClicked() override;
};

/// The badges tab of the login window.
class BadgesUiTab final : public UiTab {
public:
    void OnButtonClicked() override;
};

}  // namespace KIVO::Core
