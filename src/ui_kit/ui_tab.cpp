/*
 * Drives the login window's tab buttons: a tap goes through the virtual handler to the login
 * window, and SetSelected restyles the tab.
 */
#include "ui_kit/ui_tab.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui_kit/windows/login_window.h"

namespace KIVO::Core {

void UiTab::Awake() {
    _button = &Object().RequireComponent<UI::Button>();
    // A virtual call, so that the derived tab's handler runs.
    _button->onClick.Subscribe(Owner(this), [this] { OnButtonClicked(); });
}

void UiTab::Init(LoginWindow& loginWindow) {
    _loginWindow = &loginWindow;
}

// Each part is optional and skipped when null. A missing sprite for the new state leaves the
// icon's present picture in place instead of blanking it.
void UiTab::SetSelected(bool selected) {
    if (_bkgImage) _bkgImage->color = selected ? _bkgSelectedColor : _bkgNotSelectedColor;
    if (_icon) {
        const auto& sprite = selected ? _iconSelectedSprite : _iconNotSelectedSprite;
        if (sprite) _icon->sprite = sprite;
    }
    if (_text) _text->options.color = selected ? _textSelectedColor : _textNotSelectedColor;
    if (_iconGlyph) _iconGlyph->options.color = selected ? _textSelectedColor : _textNotSelectedColor;
}

}  // namespace KIVO::Core

namespace KIVO::Core {

// The window is null until Init, and a tap before then does nothing.
void FriendsUiTab::OnButtonClicked() {
    if (Window()) Window()->ShowFriendsFragment();
}

void BadgesUiTab::OnButtonClicked() {
    if (Window()) Window()->ShowBadgesFragment();
}

}  // namespace KIVO::Core
