/*
 * Drives one search result row and its add button. AddFriend opens the shared popup with the row's
 * model and picture, and passes on pictures that arrive meanwhile through OnAvatarUpdatedEvent.
 * The popup's answer ends that subscription and either hides the button or enables it again.
 */
#include "ui_kit/windows/search_user_element.h"

#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui_kit/windows/add_friend_popup.h"

namespace KIVO::Core {

void SearchUserElement::Awake() {
    _addButton->onClick.Subscribe(this, &SearchUserElement::AddFriend);
}

void SearchUserElement::InitWithModel(const FriendsList::UserResultModel& model, AddFriendPopup& addFriendPopup) {
    // A reused row may come with its button hidden by a completed request or disabled by an open
    // one, so both states are reset.
    Object().SetActive(true);
    _addButton->Object().SetActive(true);
    _addButton->SetInteractable(true);
    _userResultModel = model;
    _addFriendPopup = &addFriendPopup;
    _name->SetText(model.DisplayName);
    // Cleared along with the image, or AddFriend could hand the popup the previous person's
    // picture.
    _avatarSprite = nullptr;
    _avatarImage->sprite = nullptr;
}

void SearchUserElement::SetAvatar(std::shared_ptr<Sprite> sprite) {
    _avatarSprite = std::move(sprite);
    _avatarImage->sprite = _avatarSprite;
    OnAvatarUpdatedEvent.Raise(_avatarSprite);
}

void SearchUserElement::AddFriend() {
    if (!_addFriendPopup) return;
    // Stays disabled until the popup fails or is cancelled, so one row cannot ask twice meanwhile.
    _addButton->SetInteractable(false);
    AddFriendPopup* popup = _addFriendPopup.Get();
    OnAvatarUpdatedEvent.Subscribe(popup, &AddFriendPopup::OnAvatarUpdated);
    // The row may show someone else by the time the popup answers; it then keeps its own button as it is.
    const std::string userId = _userResultModel.PublicUserId;
    const Owner self(this);
    // Liveness is tested first, because the id is read from the row itself.
    const auto ours = [this, self, userId] { return self.IsAlive() && _userResultModel.PublicUserId == userId; };
    popup->Show(
        _userResultModel, _avatarSprite,
        [this, ours] {
            if (ours()) OnAddCompleted();
        },
        [this, ours] {
            if (ours()) OnAddFailed();
        },
        [this, ours] {
            if (ours()) OnAddCanceled();
        });
}

void SearchUserElement::UnsubscribePopup() {
    if (_addFriendPopup) OnAvatarUpdatedEvent.Unsubscribe(Owner(_addFriendPopup.Get()));
}

void SearchUserElement::OnAddCompleted() {
    UnsubscribePopup();
    _addButton->Object().SetActive(false);
}

void SearchUserElement::OnAddFailed() {
    UnsubscribePopup();
    _addButton->SetInteractable(true);
}

void SearchUserElement::OnAddCanceled() {
    UnsubscribePopup();
    _addButton->SetInteractable(true);
}

}  // namespace KIVO::Core
