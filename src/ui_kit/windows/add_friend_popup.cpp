/*
 * Runs one friend request from a popup. Show opens it and stores the person and three outcome
 * actions; the request's answer or a back press then runs the matching action and closes it. The
 * _sending flag blocks a second send and a back press while an answer is due.
 */
#include "ui_kit/windows/add_friend_popup.h"

#include "base/log.h"
#include "community/friends/friends_list_service.h"
#include "core/root/kivo_root.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace KIVO::Core {

void AddFriendPopup::Awake() {
    _sendButton->onClick.Subscribe(this, &AddFriendPopup::Send);
    _closeButton->onClick.Subscribe(Owner(this), [this] { Back(); });
    _cancelButton->onClick.Subscribe(Owner(this), [this] { Back(); });
    _friendsListService = KivoRoot::Instance()->friendsListService;
}

void AddFriendPopup::Show(const FriendsList::UserResultModel& model, std::shared_ptr<Sprite> avatar, Action onComplete,
                          Action onFailed, Action onCanceled) {
    Open();
    // Resets what an earlier showing left behind: Send disables the buttons, and its answer does
    // not enable them again.
    _sending = false;
    SetInteractable(true);
    _userResultModel = model;
    OnAvatarUpdated(std::move(avatar));
    _userName->SetText(model.DisplayName);
    _onCompleteAction = std::move(onComplete);
    _onFailedAction = std::move(onFailed);
    _onCanceledAction = std::move(onCanceled);
}

void AddFriendPopup::OnAvatarUpdated(std::shared_ptr<Sprite> avatar) {
    _avatarImage->sprite = std::move(avatar);
}

void AddFriendPopup::Send() {
    if (_sending || !_friendsListService) return;
    _sending = true;
    SetInteractable(false);
    _friendsListService->RequestFriendship(_userResultModel.PublicUserId)
        .Then(Owner(this),
              [this] {
                  _sending = false;
                  // Runs while the popup is still on the stack. Close pops the top entry, so the
                  // action must not leave another element open above this one.
                  Run(_onCompleteAction);
                  Close();
              })
        .Catch(Owner(this), [this](const std::exception& error) {
            Log::Warning(std::string("Could not add friend with exception: ") + error.what());
            _sending = false;
            Run(_onFailedAction);
            Close();
        });
}

void AddFriendPopup::Back() {
    // The device back key arrives here too, so disabling the buttons alone would not hold the
    // popup open.
    if (_sending) return;
    Run(_onCanceledAction);
    UiStackableElement::Back();
}

void AddFriendPopup::Run(Action& action) {
    if (!action) return;
    const Action taken = std::move(action);
    // A moved-from std::function is in an unspecified state, so it is emptied explicitly, and
    // before the call, so that a nested Run finds nothing.
    action = nullptr;
    taken();
}

void AddFriendPopup::SetInteractable(bool interactable) {
    for (UI::Button* button : {_closeButton.Get(), _sendButton.Get(), _cancelButton.Get()}) {
        if (button) button->SetInteractable(interactable);
    }
}

}  // namespace KIVO::Core
