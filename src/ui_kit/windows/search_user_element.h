#pragma once

#include <memory>

#include "base/event.h"
#include "community/friends/friends_models.h"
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

class AddFriendPopup;

/// A search hit: the person's picture and name, and an add button that opens the add-friend popup and goes once the
/// request was sent.
class SearchUserElement final : public Component {
public:
    /// Activates the row for `model`. `addFriendPopup` belongs to the same window and outlives the row.
    void InitWithModel(const FriendsList::UserResultModel& model, AddFriendPopup& addFriendPopup);
    void SetAvatar(std::shared_ptr<Sprite> sprite);
    void AddFriend();
    void OnAddCompleted();
    void OnAddFailed();
    void OnAddCanceled();

    const FriendsList::UserResultModel& UserResultModel() const { return _userResultModel; }

    /// Raised whenever the row's picture is set.
    Event<std::shared_ptr<Sprite>> OnAvatarUpdatedEvent;

    /// Set by the template.
    Ref<UI::Image> _avatarImage;
    Ref<UI::Label> _name;
    Ref<UI::Button> _addButton;

protected:
    void Awake() override;

private:
    void UnsubscribePopup();

    std::shared_ptr<Sprite> _avatarSprite;
    FriendsList::UserResultModel _userResultModel;
    Ref<AddFriendPopup> _addFriendPopup;
};

}  // namespace KIVO::Core
