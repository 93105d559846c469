#pragma once

#include "core/ui/ui_configuration.h"

namespace KIVO {
class SceneObject;
}

namespace KIVO::Core {

class AddFriendPopup;
class BadgesFragment;
class EditProfilePanel;
class FriendsFragment;
class RemoveFriendPopup;

/// Registers the kit's window templates at the paths that `paths` names, unless something registered them first,
/// and the list-row templates under "ui_kit/".
void RegisterWindowTemplates(const UiPrefabs& paths);

/// The settings window with its settings panel, policy list, policy text and language list.
void BuildSettingsWindow(SceneObject& root);
void RegisterRowTemplates();
/// The account window: login and sign-up, or the signed-in user's picture and name.
void BuildLoginWindow(SceneObject& root);
/// The friends tab under `parent`, inactive.
FriendsFragment& BuildFriendsFragment(SceneObject& parent);
void RegisterFriendRowTemplates();
/// The badges tab under `parent`, inactive.
BadgesFragment& BuildBadgesFragment(SceneObject& parent);
void RegisterBadgeTemplates();
/// The two product-registration scan windows: the camera's picture, the instruction, a close button and the
/// confirmation.
void BuildProductRegistrationWindow(SceneObject& root);
void BuildProductRegistrationWindowChina(SceneObject& root);
/// The popup that sends a friend request, over the whole window, inactive.
AddFriendPopup& BuildAddFriendPopup(SceneObject& parent);
/// The popup that ends a friendship, over the whole window, inactive.
RemoveFriendPopup& BuildRemoveFriendPopup(SceneObject& parent);
/// The panel that sends the user to the account website, over the whole window, inactive.
EditProfilePanel& BuildEditProfilePanel(SceneObject& parent);

inline constexpr const char* POLICY_ROW_TEMPLATE = "ui_kit/PolicyElement";
inline constexpr const char* LANGUAGE_ROW_TEMPLATE = "ui_kit/LanguageElement";
inline constexpr const char* LANGUAGE_ITEM_TEMPLATE = "ui_kit/LanguageItemElement";
inline constexpr const char* FRIEND_REQUEST_ROW_TEMPLATE = "ui_kit/FriendRequestElement";
inline constexpr const char* FRIEND_ROW_TEMPLATE = "ui_kit/FriendElement";
inline constexpr const char* SEARCH_USER_ROW_TEMPLATE = "ui_kit/SearchUserElement";
inline constexpr const char* BADGE_ITEM_TEMPLATE = "ui_kit/BadgeItem";
inline constexpr const char* BADGE_ROW_TEMPLATE = "ui_kit/BadgeRow";

}  // namespace KIVO::Core
