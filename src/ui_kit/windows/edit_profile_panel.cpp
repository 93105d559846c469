/*
 * Runs the profile edit through the account service while the panel's own buttons are locked and a
 * loader covers it. EditProfile locks and shows, and the Finally step of the request undoes both,
 * so the two sides have to stay matched.
 */
#include "ui_kit/windows/edit_profile_panel.h"

#include "community/account/kivoid_service.h"
#include "core/root/kivo_root.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "ui_kit/controls/brickloader.h"

namespace KIVO::Core {

void EditProfilePanel::Awake() {
    _closeButton->onClick.Subscribe(Owner(this), [this] { Close(); });
    _cancelButton->onClick.Subscribe(Owner(this), [this] { Close(); });
    _editProfileButton->onClick.Subscribe(this, &EditProfilePanel::EditProfile);
    KivoRoot& root = *KivoRoot::Instance();
    _kivoidService = root.kivoidService;
    _brickLoaderManager = root.brickloaderManager;
}

void EditProfilePanel::EditProfile() {
    if (!_kivoidService) return;
    SetInteractable(false);
    if (_loadingScreen) _loadingScreen->Object().SetActive(false);
    _loadingScreen = nullptr;
    if (_brickLoaderManager) {
        _loadingScreen = _brickLoaderManager->BrickLoaderPool().GetFirstAvailable();
        if (_loadingScreen) _loadingScreen->Show(GetTransform());
    }
    // The failure is swallowed and Finally does the clean-up for either outcome; otherwise a
    // failed edit would leave the user with a locked panel that cannot be closed.
    _kivoidService->EditProfile().Catch(Owner(this), [](const std::exception&) {}).Finally(Owner(this), [this] {
        if (_loadingScreen) _loadingScreen->Object().SetActive(false);
        _loadingScreen = nullptr;
        SetInteractable(true);
    });
}

void EditProfilePanel::SetInteractable(bool interactable) {
    for (UI::Button* button : {_editProfileButton.Get(), _closeButton.Get(), _cancelButton.Get()}) {
        if (button) button->SetInteractable(interactable);
    }
}

}  // namespace KIVO::Core
