/*
 * Asks for confirmation and removes a friend or a proximity connection. Show stores the model and
 * the three actions, Unfriend calls the derived popup's Remove, and the promise's answer runs the
 * matching action and closes. The derived popups only fetch their service and turn the model into
 * a call on it.
 */
#include "ui_kit/windows/remove_friend_popup.h"

#include "base/log.h"
#include "community/friends/friends_list_service.h"
#include "community/proximity/proximity_models.h"
#include "community/proximity/proximity_service.h"
#include "core/root/kivo_root.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"

namespace KIVO::Core {

void RemoveFriendPopupBase::WakeUp() {
    _unfriendButton->onClick.Subscribe(Owner(this), [this] { Unfriend(); });
    _closeButton->onClick.Subscribe(Owner(this), [this] { Back(); });
    _cancelButton->onClick.Subscribe(Owner(this), [this] { Back(); });
}

void RemoveFriendPopupBase::Show(const FriendsList::FriendModel& model, std::shared_ptr<Sprite> avatar,
                                 Action onComplete, Action onFailed, Action onCanceled) {
    Open();
    _removing = false;
    // Unfriend disables the buttons and its answers leave them so; this makes the popup usable
    // again for the next friend.
    SetInteractable(true);
    _friendModel = model;
    OnAvatarUpdated(std::move(avatar));
    _userName->SetText(model.DisplayName);
    _onCompleteAction = std::move(onComplete);
    _onFailedAction = std::move(onFailed);
    _onCanceledAction = std::move(onCanceled);
}

void RemoveFriendPopupBase::OnAvatarUpdated(std::shared_ptr<Sprite> avatar) {
    _avatarImage->sprite = std::move(avatar);
}

void RemoveFriendPopupBase::Unfriend() {
    if (_removing) return;
    _removing = true;
    SetInteractable(false);
    // The handlers are tied to the popup as owner, so an answer that comes after its destruction
    // touches nothing.
    Remove(_friendModel)
        .Then(Owner(this),
              [this] {
                  _removing = false;
                  // Runs before Close, so the action still finds the popup open.
                  Run(_onCompleteAction);
                  Close();
              })
        .Catch(Owner(this), [this](const std::exception& error) {
            Log::Warning(std::string("Could not remove friend with exception: ") + error.what());
            _removing = false;
            Run(_onFailedAction);
            Close();
        });
}

void RemoveFriendPopupBase::Back() {
    if (_removing) return;
    Run(_onCanceledAction);
    UiStackableElement::Back();
}

void RemoveFriendPopupBase::Run(Action& action) {
    if (!action) return;
    const Action taken = std::move(action);
    // A moved-from std::function may still test as set, so it is emptied explicitly. This happens
    // before the call because the action may show the popup again and store new actions, which
    // clearing afterwards would wipe out.
    action = nullptr;
    taken();
}

void RemoveFriendPopupBase::SetInteractable(bool interactable) {
    for (UI::Button* button : {_closeButton.Get(), _unfriendButton.Get(), _cancelButton.Get()}) {
        if (button) button->SetInteractable(interactable);
    }
}

void RemoveFriendPopup::WakeUp() {
    RemoveFriendPopupBase::WakeUp();
    _friendsListService = KivoRoot::Instance()->friendsListService;
}

Promise<> RemoveFriendPopup::Remove(const FriendsList::FriendModel& model) {
    // A rejected promise sends a missing service down the same path as a refusal: the failed
    // action runs and the popup closes.
    if (!_friendsListService) return Promise<>::Rejected(std::runtime_error("There is no friends service"));
    return _friendsListService->RemoveFriend(model.UserId);
}

void RemoveProximityFriendPopup::ShowConnection(const ProximityConnectionModel& model, std::shared_ptr<Sprite> avatar,
                                                Action onComplete, Action onFailed, Action onCanceled) {
    // Both ids are kept before Show, since the base popup stores only the friend part of the
    // model.
    _connectionUserId = model.UserId;
    _connectionId = model.ProximityConnectionId;
    Show(model, std::move(avatar), std::move(onComplete), std::move(onFailed), std::move(onCanceled));
}

void RemoveProximityFriendPopup::WakeUp() {
    RemoveFriendPopupBase::WakeUp();
    _proximityService = KivoRoot::Instance()->proximityService;
}

Promise<> RemoveProximityFriendPopup::Remove(const FriendsList::FriendModel& model) {
    // After ShowConnection for A, a plain Show for B leaves A's ids here. B differs from A, so the
    // call is rejected instead of deleting A's connection.
    if (model.UserId != _connectionUserId || _connectionId.empty()) {
        return Promise<>::Rejected(std::runtime_error(model.DisplayName + " is no proximity connection"));
    }
    if (!_proximityService) return Promise<>::Rejected(std::runtime_error("There is no proximity service"));
    return _proximityService->DeleteConnection(_connectionId);
}

}  // namespace KIVO::Core
