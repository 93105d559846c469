#pragma once

#include <memory>

#include "base/event.h"
#include "community/friends/friends_models.h"
#include "engine/math.h"
#include "engine/routine.h"
#include "engine/scene/component.h"
#include "engine/ui/event_system.h"

namespace KIVO {
struct Sprite;
}
namespace KIVO::UI {
class Button;
class Image;
class Label;
class RectTransform;
}  // namespace KIVO::UI
namespace KIVO::Core::Utilities {
class ScreenService;
}

namespace KIVO::Core {

class RemoveFriendPopupBase;

/// A friend row: the person's picture and name on a panel that the user swipes to the left to reveal a remove
/// button lying under it. The remove button asks through the removal popup; a removal raises `OnDelete`.
class FriendElement final : public Component,
                            public UI::PointerDownHandler,
                            public UI::PointerUpHandler,
                            public UI::MoveHandler {
public:
    enum class MOVE_TYPE { PREPARE_START = 1, START = 2, RETURN = 3, END = 4 };

    static constexpr float MAX_SPEED = 30;  ///< panel units a frame, while it follows the pointer
    static constexpr float TRESHOLD = 100;  ///< pointer pixels across before the panel follows
    static constexpr float RETURN_FACTOR = 0.3f;
    static constexpr float ORIENTATION_SETTLE_TIME = 0.2f;  ///< seconds

    /// Activates the row at rest for `model`. `removeFriendPopup` belongs to the same window and outlives the row.
    void InitWithModel(const FriendsList::FriendModel& model, RemoveFriendPopupBase& removeFriendPopup);
    void SetAvatar(std::shared_ptr<Sprite> avatar);
    void RemoveFriend();
    void OnRemoveCompleted();
    void OnRemoveFailed();
    void OnRemovedCanceled();
    void OnOrientationChanged();

    void OnPointerDown(UI::PointerEventData& data) override;
    void OnPointerUp(UI::PointerEventData& data) override;
    void OnMove(UI::MoveDirection direction) override;

    const FriendsList::FriendModel& FriendModel() const { return _friendModel; }
    MOVE_TYPE MoveType() const { return _moveType; }
    float DeleteButtonWidth() const { return _deleteButtonWidth; }
    Vec3 RestPosition() const { return _userPanelDefaultPos; }

    Event<std::shared_ptr<Sprite>> OnAvatarUpdatedEvent;
    Event<FriendsList::FriendModel> OnDelete;

    /// Set by the template.
    Ref<UI::Image> _avatarImage;
    Ref<UI::Label> _name;
    Ref<UI::Button> _removeFriendButton;
    Ref<UI::RectTransform> _userPanelTransform;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;

private:
    static Routine SetDefaultPosition(Ref<FriendElement> self);
    void PlacePanelAtRest();
    void UnsubscribePopup();
    Vec3 PanelPosition() const;
    void SetPanelPosition(Vec3 position);

    FriendsList::FriendModel _friendModel;
    Ref<RemoveFriendPopupBase> _removeFriendPopup;
    std::shared_ptr<Sprite> _avatarSprite;
    float _deleteButtonWidth = 0;
    Vec3 _userPanelDefaultPos{0};
    Vec2 _touchStartPos{0}, _touchEndPos{0};  ///< screen pixels
    Vec3 _userPanelStartPos{0};
    MOVE_TYPE _moveType = MOVE_TYPE::END;
    Utilities::ScreenService* _screenService = nullptr;
    RoutineHandle _settle;
};

}  // namespace KIVO::Core
