#include "ui_kit/windows/search_user_element.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "ui_kit/windows/add_friend_popup.h"
#include "ui_kit/windows/user_row.h"

namespace KIVO::Core {

void SearchUserElement::Awake() {
    _addButton->onClick.Subscribe(this, &SearchUserElement::AddFriend);
}

void SearchUserElement::InitWithModel(const FriendsList::UserResultModel& model, AddFriendPopup& addFriendPopup) {
    _userResultModel = model;
    _addFriendPopup = &addFriendPopup;
    _addButton->Object().SetActive(true);
    _addButton->SetInteractable(true);
}

void SearchUserElement::AddFriend() {
    if (!_addFriendPopup) return;
    _addButton->SetInteractable(false);
    const std::string userId = _userResultModel.PublicUserId;
    // The row may show someone else by the time the popup answers; it then keeps its own button as it is.
    const auto stillOurs = [this, userId] { return _userResultModel.PublicUserId == userId; };
    const Owner self(this);
    _addFriendPopup->Show(
        _userResultModel, _row ? _row->_avatarImage->sprite : nullptr,
        [this, self, stillOurs] {
            if (self.IsAlive() && stillOurs()) _addButton->Object().SetActive(false);
        },
        [this, self, stillOurs] {
            if (self.IsAlive() && stillOurs()) _addButton->SetInteractable(true);
        },
        [this, self, stillOurs] {
            if (self.IsAlive() && stillOurs()) _addButton->SetInteractable(true);
        });
}

}  // namespace KIVO::Core
