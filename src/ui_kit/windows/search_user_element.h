#pragma once

#include "community/friends/friends_models.h"
#include "engine/scene/component.h"

namespace KIVO::UI {
class Button;
}

namespace KIVO::Core {

class AddFriendPopup;
class UserRow;

/// The add button of a search hit: it opens the add-friend popup, and goes once the request was sent.
class SearchUserElement final : public Component {
public:
    /// `addFriendPopup` belongs to the same window and outlives the row.
    void InitWithModel(const FriendsList::UserResultModel& model, AddFriendPopup& addFriendPopup);
    void AddFriend();

    /// Set by the template.
    Ref<UserRow> _row;
    Ref<UI::Button> _addButton;

protected:
    void Awake() override;

private:
    FriendsList::UserResultModel _userResultModel;
    Ref<AddFriendPopup> _addFriendPopup;
};

}  // namespace KIVO::Core
