#pragma once

#include <memory>

#include "ui_kit/ui_stackable_element.h"

namespace KIVO::KIVOID {
class IKIVOIDService;
}
namespace KIVO::UI {
class Button;
}

namespace KIVO::Core {

class Brickloader;
class BrickloaderManager;

/// A small panel over the login window that sends the user to the account website to edit the profile.
class EditProfilePanel final : public UiStackableElement {
public:
    /// The browser step; the panel's buttons wait for it, and the panel stays open.
    void EditProfile();

    /// Set by the template. `_editAvatarButton` is bound to nothing: the picture is changed on the website too.
    Ref<UI::Button> _closeButton, _cancelButton, _editProfileButton, _editAvatarButton;

protected:
    void Awake() override;

private:
    void SetInteractable(bool interactable);

    std::shared_ptr<KIVOID::IKIVOIDService> _kivoidService;
    Ref<BrickloaderManager> _brickLoaderManager;
    Ref<Brickloader> _loadingScreen;
};

}  // namespace KIVO::Core
