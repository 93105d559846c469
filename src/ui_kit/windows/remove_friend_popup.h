#pragma once

#include <functional>
#include <memory>

#include "base/promise.h"
#include "community/friends/friends_models.h"
#include "ui_kit/ui_stackable_element.h"

namespace KIVO {
struct Sprite;
}
namespace KIVO::FriendsList {
class IFriendsListService;
}
namespace KIVO::Core {
class IProximityService;
struct ProximityConnectionModel;
}  // namespace KIVO::Core
namespace KIVO::UI {
class Button;
class Image;
class Label;
}  // namespace KIVO::UI

namespace KIVO::Core {

/// Asks whether to end a connection with a friend, and ends it through the kind's service. It calls its complete
/// action after the service agreed or its failed action after it refused, and then closes; `Back` cancels. While
/// the call is under way `Back` is ignored: the answer closes the popup, and a close pops the top of the stack,
/// which after a back press would be the window below.
class RemoveFriendPopupBase : public UiStackableElement {
public:
    using Action = std::function<void()>;

    void Show(const FriendsList::FriendModel& model, std::shared_ptr<Sprite> avatar, Action onComplete, Action onFailed,
              Action onCanceled);
    /// A picture of the friend that came while the popup shows.
    void OnAvatarUpdated(std::shared_ptr<Sprite> avatar);
    virtual void Unfriend();
    void Back() override;
    bool Removing() const { return _removing; }

    /// Set by the template.
    Ref<UI::Button> _closeButton, _unfriendButton, _cancelButton;
    Ref<UI::Image> _avatarImage;
    Ref<UI::Label> _userName;

protected:
    void Awake() final { WakeUp(); }
    /// Binds the buttons; the kinds then take their service.
    virtual void WakeUp();
    /// The kind's service call for `model`.
    virtual Promise<> Remove(const FriendsList::FriendModel& model) = 0;

    FriendsList::FriendModel _friendModel;

private:
    void SetInteractable(bool interactable);
    /// Takes the action out before running it, so that it runs once.
    static void Run(Action& action);

    Action _onCompleteAction, _onFailedAction, _onCanceledAction;
    bool _removing = false;
};

/// Ends a friendship through the friends service.
class RemoveFriendPopup final : public RemoveFriendPopupBase {
protected:
    void WakeUp() override;
    Promise<> Remove(const FriendsList::FriendModel& model) override;

private:
    std::shared_ptr<FriendsList::IFriendsListService> _friendsListService;
};

/// Deletes a proximity connection through the proximity service. No window of the kit opens it yet; it serves a
/// list of proximity connections shown with the same friend rows.
class RemoveProximityFriendPopup final : public RemoveFriendPopupBase {
public:
    /// `Show` for a proximity connection: keeps its id for the removal.
    void ShowConnection(const ProximityConnectionModel& model, std::shared_ptr<Sprite> avatar, Action onComplete,
                        Action onFailed, Action onCanceled);

protected:
    void WakeUp() override;
    /// Fails for a friend that was not shown through `ShowConnection`: there is no connection id to delete.
    Promise<> Remove(const FriendsList::FriendModel& model) override;

private:
    std::shared_ptr<IProximityService> _proximityService;
    std::string _connectionUserId, _connectionId;
};

}  // namespace KIVO::Core
