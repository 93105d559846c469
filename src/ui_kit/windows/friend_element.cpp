/*
 * Shows one friend as a row whose panel slides left to uncover a remove button. Pointer events
 * only record positions and change `_moveType`; Update moves the panel according to that state,
 * following the finger in START and gliding to an end position in RETURN. RemoveFriend hands the
 * friend to the popup and receives one of three outcomes. InitWithModel has to come before a
 * removal, because it supplies both the friend and the popup.
 */
#include "ui_kit/windows/friend_element.h"

#include <cmath>

#include "core/root/kivo_root.h"
#include "core/utilities/screen_service.h"
#include "engine/input/input.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "ui_kit/windows/remove_friend_popup.h"

namespace KIVO::Core {
namespace {

/// Equal but for the rounding of floats of that size.
bool Approximately(float a, float b) {
    // The tolerance grows with the values but has a floor: around 200 it is 0.0002, and near zero
    // it is 0.00001, where a purely relative one would shrink to nothing.
    return std::abs(b - a) < std::max(1e-6f * std::max(std::abs(a), std::abs(b)), 1e-5f);
}

}  // namespace

void FriendElement::Awake() {
    _removeFriendButton->onClick.Subscribe(this, &FriendElement::RemoveFriend);
    const auto& root = KivoRoot::Instance();
    _screenService = root ? root->screenService.get() : nullptr;
}

void FriendElement::OnEnable() {
    if (_screenService) _screenService->OnOrientationChangedEvent.Subscribe(this, &FriendElement::OnOrientationChanged);
    _moveType = MOVE_TYPE::END;
    // Stop a wait that is still running, so that only the latest one puts the panel back to rest.
    _settle.Stop();
    _settle = StartRoutine(SetDefaultPosition(this));
}

void FriendElement::OnDisable() {
    if (_screenService) _screenService->OnOrientationChangedEvent.Unsubscribe(Owner(this));
}

void FriendElement::Start() {
    _deleteButtonWidth = UI::RectOf(_removeFriendButton->Object()).Size().x;
    _moveType = MOVE_TYPE::END;
    PlacePanelAtRest();
}

void FriendElement::OnOrientationChanged() {
    _settle.Stop();
    _settle = StartRoutine(SetDefaultPosition(this));
}

Routine FriendElement::SetDefaultPosition(Ref<FriendElement> self) {
    co_await Seconds(ORIENTATION_SETTLE_TIME);
    self->PlacePanelAtRest();
}

void FriendElement::PlacePanelAtRest() {
    _userPanelDefaultPos = {0, 0, PanelPosition().z};
    SetPanelPosition(_userPanelDefaultPos);
}

Vec3 FriendElement::PanelPosition() const {
    const Vec2 anchored = _userPanelTransform->AnchoredPosition();
    return {anchored.x, anchored.y, _userPanelTransform->GetTransform().LocalPosition().z};
}

void FriendElement::SetPanelPosition(Vec3 position) {
    _userPanelTransform->SetAnchoredPosition({position.x, position.y});
}

// Rows can be given another friend, so whatever the last one left behind is reset: the slid panel,
// the locked button and the picture, which stays empty until SetAvatar.
void FriendElement::InitWithModel(const FriendsList::FriendModel& model, RemoveFriendPopupBase& removeFriendPopup) {
    Object().SetActive(true);
    _removeFriendButton->SetInteractable(true);
    SetPanelPosition({0, 0, PanelPosition().z});
    _moveType = MOVE_TYPE::END;
    _friendModel = model;
    _removeFriendPopup = &removeFriendPopup;
    _name->SetText(model.DisplayName);
    _avatarSprite = nullptr;
    _avatarImage->sprite = nullptr;
}

void FriendElement::SetAvatar(std::shared_ptr<Sprite> avatar) {
    _avatarSprite = std::move(avatar);
    _avatarImage->sprite = _avatarSprite;
    OnAvatarUpdatedEvent.Raise(_avatarSprite);
}

void FriendElement::OnPointerDown(UI::PointerEventData& data) {
    _moveType = MOVE_TYPE::PREPARE_START;
    _touchStartPos = data.position;
    _userPanelStartPos = PanelPosition();
}

void FriendElement::OnMove(UI::MoveDirection) {
    if (_moveType != MOVE_TYPE::PREPARE_START) return;
    // Small movements stay in PREPARE_START, so a slightly unsteady tap does not drag the panel.
    if (std::abs(Input().PointerPosition().x - _touchStartPos.x) > TRESHOLD) _moveType = MOVE_TYPE::START;
}

void FriendElement::OnPointerUp(UI::PointerEventData& data) {
    _moveType = MOVE_TYPE::RETURN;
    _touchEndPos = data.position;
}

void FriendElement::Update() {
    Vec3 position = PanelPosition();
    if (_moveType == MOVE_TYPE::START) {
        const float target = (_userPanelStartPos.x + (Input().PointerPosition().x - _touchStartPos.x)) / 100;
        // The panel approaches the target by at most MAX_SPEED per frame, then is held between
        // fully open and at rest. With a button 120 wide and rest at 0, x stays within -120 and 0.
        position.x += std::clamp(target - position.x, -MAX_SPEED, MAX_SPEED);
        position.x = std::clamp(position.x, _userPanelDefaultPos.x - _deleteButtonWidth, _userPanelDefaultPos.x);
        SetPanelPosition(position);
    } else if (_moveType == MOVE_TYPE::RETURN) {
        // Only the direction of the gesture decides, not its length. Pressed at 300 and released
        // at 250, a 120 wide button gives the target -120; a release at 300 or further right gives
        // the rest position, so a plain tap closes an open row.
        const float target = _userPanelDefaultPos.x - (_touchEndPos.x < _touchStartPos.x ? _deleteButtonWidth : 0);
        position.x += (target - position.x) * RETURN_FACTOR;
        SetPanelPosition(position);
        // Each frame covers a share of the gap that remains, so the end is decided by closeness
        // rather than by an exact match.
        if (Approximately(position.x, target)) _moveType = MOVE_TYPE::END;
    }
}

void FriendElement::RemoveFriend() {
    if (!_removeFriendPopup) return;
    _removeFriendButton->SetInteractable(false);
    RemoveFriendPopupBase* popup = _removeFriendPopup.Get();
    // An avatar that arrives while the popup is open is passed on to it. Each outcome handler ends
    // this subscription through UnsubscribePopup.
    OnAvatarUpdatedEvent.Subscribe(popup, &RemoveFriendPopupBase::OnAvatarUpdated);
    // The outcomes come back to this row only while it still shows that friend.
    const std::string userId = _friendModel.UserId;
    const Owner self(this);
    // The life check has to come first, since reading `_friendModel` of a destroyed row would be
    // invalid. The id is a copy because the row's model may change meanwhile.
    const auto ours = [this, self, userId] { return self.IsAlive() && _friendModel.UserId == userId; };
    popup->Show(
        _friendModel, _avatarSprite,
        [this, ours] {
            if (ours()) OnRemoveCompleted();
        },
        [this, ours] {
            if (ours()) OnRemoveFailed();
        },
        [this, ours] {
            if (ours()) OnRemovedCanceled();
        });
}

void FriendElement::UnsubscribePopup() {
    if (_removeFriendPopup) OnAvatarUpdatedEvent.Unsubscribe(Owner(_removeFriendPopup.Get()));
}

// The remove button stays locked after a success; InitWithModel unlocks it when the row gets its
// next friend.
void FriendElement::OnRemoveCompleted() {
    UnsubscribePopup();
    OnDelete.Raise(_friendModel);
}

void FriendElement::OnRemoveFailed() {
    UnsubscribePopup();
    _removeFriendButton->SetInteractable(true);
}

// Unlike a failure, which leaves the panel open for another try, a cancel also puts it back at
// once, without the glide.
void FriendElement::OnRemovedCanceled() {
    UnsubscribePopup();
    _removeFriendButton->SetInteractable(true);
    Vec3 position = PanelPosition();
    position.x = _userPanelDefaultPos.x;
    SetPanelPosition(position);
}

}  // namespace KIVO::Core
