#pragma once

#include <memory>

#include "community/friends/friends_models.h"
#include "engine/scene/component.h"

namespace KIVO {
struct Sprite;
}
namespace KIVO::FriendsList {
class IFriendsListService;
}
namespace KIVO::UI {
class Button;
class Image;
class Label;
}  // namespace KIVO::UI

namespace KIVO::Core {

class FriendsFragment;

/// A row of the pending requests, with a yes and a no button. It leaves the list once the service agreed.
class FriendRequestElement final : public Component {
public:
    /// `friendsFragment` holds the row's pool and outlives it.
    void InitWithModel(const FriendsList::FriendModel& model, FriendsFragment& friendsFragment);
    void SetAvatar(std::shared_ptr<Sprite> avatar);
    void AcceptFriendship();
    void RejectFriendship();
    const FriendsList::FriendModel& FriendModel() const { return _model; }

    /// Set by the template.
    Ref<UI::Image> _avatarImage;
    Ref<UI::Label> _name;
    Ref<UI::Button> _yesButton, _noButton;

protected:
    void Awake() override;

private:
    void Answer(bool accept);
    void SetInteractable(bool interactable);

    Ref<FriendsFragment> _friendsFragment;
    FriendsList::FriendModel _model;
    std::shared_ptr<FriendsList::IFriendsListService> _friendsListService;
};

}  // namespace KIVO::Core
