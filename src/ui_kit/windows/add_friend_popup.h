#pragma once

#include <functional>
#include <memory>

#include "community/friends/friends_models.h"
#include "ui_kit/ui_stackable_element.h"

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

/// Asks whether to send a friend request to a person found by the search, and sends it.
class AddFriendPopup final : public UiStackableElement {
public:
    using Action = std::function<void()>;

    void Show(const FriendsList::UserResultModel& model, std::shared_ptr<Sprite> avatar, Action onComplete,
              Action onFailed, Action onCanceled);
    /// A picture of the person that came while the popup shows.
    void OnAvatarUpdated(std::shared_ptr<Sprite> avatar);
    void Send();
    /// Cancels, except while the request is under way: its answer closes the popup, so that an answer that came
    /// after a back press would otherwise close whatever stood on top by then.
    void Back() override;
    bool Sending() const { return _sending; }

    /// Set by the template.
    Ref<UI::Button> _closeButton, _sendButton, _cancelButton;
    Ref<UI::Image> _avatarImage;
    Ref<UI::Label> _userName;

protected:
    void Awake() override;

private:
    void SetInteractable(bool interactable);
    /// Takes the action out before running it, so that it runs once.
    static void Run(Action& action);

    FriendsList::UserResultModel _userResultModel;
    Action _onCompleteAction, _onFailedAction, _onCanceledAction;
    std::shared_ptr<FriendsList::IFriendsListService> _friendsListService;
    bool _sending = false;
};

}  // namespace KIVO::Core
