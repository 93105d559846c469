/*
 * Runs one pooled row of a pending friend request. A yes or no click goes through one shared
 * routine that locks both buttons, sends the answer to the friends service and, once that
 * succeeds, hides the row and tells the fragment. InitWithModel has to run first, since it
 * supplies the person and the fragment and resets what an earlier use left behind.
 */
#include "ui_kit/windows/friend_request_element.h"

#include "community/friends/friends_list_service.h"
#include "core/root/kivo_root.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui_kit/windows/friends_fragment.h"

namespace KIVO::Core {

void FriendRequestElement::Awake() {
    _friendsListService = KivoRoot::Instance()->friendsListService;
    _yesButton->onClick.Subscribe(this, &FriendRequestElement::AcceptFriendship);
    _noButton->onClick.Subscribe(this, &FriendRequestElement::RejectFriendship);
}

void FriendRequestElement::InitWithModel(const FriendsList::FriendModel& model, FriendsFragment& friendsFragment) {
    Object().SetActive(true);
    _model = model;
    _friendsFragment = &friendsFragment;
    _name->SetText(model.DisplayName);
    // The picture comes later, if at all, so the previous person's must not stay on a reused row.
    _avatarImage->sprite = nullptr;
    // A successful answer leaves both buttons locked; without this a reused row could not be
    // clicked.
    SetInteractable(true);
}

void FriendRequestElement::SetAvatar(std::shared_ptr<Sprite> avatar) {
    _avatarImage->sprite = std::move(avatar);
}

void FriendRequestElement::AcceptFriendship() {
    Answer(true);
}

void FriendRequestElement::RejectFriendship() {
    Answer(false);
}

void FriendRequestElement::Answer(bool accept) {
    if (!_friendsListService) return;
    SetInteractable(false);
    // Copied, because `_model` may describe another person when the reply comes.
    const std::string userId = _model.UserId;
    const Promise<> answer =
        accept ? _friendsListService->AcceptFriendship(userId) : _friendsListService->RejectFriendship(userId);
    answer
        .Then(Owner(this),
              [this, accept, userId] {
                  // A row reused for someone else meanwhile is not this request any more.
                  if (_model.UserId != userId || !_friendsFragment) return;
                  // The fragment's handlers only take the row off their list, so the row hides
                  // itself.
                  Object().SetActive(false);
                  if (accept) {
                      _friendsFragment->FriendshipAccepted(*this);
                  } else {
                      _friendsFragment->FriendshipRejected(*this);
                  }
              })
        .Catch(Owner(this), [this](const std::exception&) { SetInteractable(true); });
}

void FriendRequestElement::SetInteractable(bool interactable) {
    _yesButton->SetInteractable(interactable);
    _noButton->SetInteractable(interactable);
}

}  // namespace KIVO::Core
