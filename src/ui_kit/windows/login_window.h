#pragma once

#include <memory>
#include <vector>

#include "core/ui/ui_configuration.h"
#include "ui_kit/ui_stackable_element.h"

namespace KIVO {
struct Sprite;
}
namespace KIVO::KIVOID {
class IKIVOIDService;
class IProfileService;
}  // namespace KIVO::KIVOID
namespace KIVO::UI {
class Button;
class Image;
class Label;
}  // namespace KIVO::UI

namespace KIVO::Core {

class BadgesFragment;
class BadgesUiTab;
class Brickloader;
class EditProfilePanel;
class FriendsFragment;
class FriendsUiTab;
class KitText;
class BrickloaderManager;
class SafeAreaElement;

/// The in-house account window: signed out it offers login and sign-up, signed in it shows the user's picture and
/// name over two tabs, friends and badges, and a way to edit the profile. It follows the account, profile and
/// connectivity services only while open.
class LoginWindow final : public UiStackableElement {
public:
    /// Once, right after the manager made the window and before it first wakes.
    void Init(UIManager& uiManager, const UiConfiguration& uiConfiguration);
    void Open() override;
    void Close() override;
    void OpenUserSearch(const std::string& searchString);

    void Login();
    void Register();
    void OpenSettings();
    void OpenEditProfilePanel();
    /// Called by the tabs. Showing a fragment that shows already does nothing.
    void ShowFriendsFragment();
    void ShowBadgesFragment();
    void HideFriendsFragment();
    void HideBadgesFragment();
    void OnAuthenticationChanged();
    void OnProfileUpdate();
    void OnConnectivityChanged(bool isConnected);

    /// Set by the template, in its groups.
    std::vector<Ref<SafeAreaElement>> safeAreaElements;
    Ref<SceneObject> _notLoggedInPanel, _loggedInPanel, _noConnectivityPanel;
    Ref<UI::Button> _editProfileButton;
    Ref<EditProfilePanel> _editProfilePanel;
    // "General elements"
    Ref<UI::Button> _backButton, _settingsButton;
    // "Not logged in elements"
    Ref<UI::Button> _loginButton, _registerButton;
    /// Its text is the template's; the window never changes it.
    Ref<KitText> _loginDescription;
    // "Logged in elements"
    Ref<UI::Image> _avatarImage;
    Ref<UI::Label> _avatarName;
    // Tabs
    Ref<FriendsUiTab> _friendsTab;
    Ref<BadgesUiTab> _badgesTab;
    Ref<FriendsFragment> _friendsFragment;
    Ref<BadgesFragment> _badgesFragment;

protected:
    void Awake() override;

private:
    /// Both browser steps: the brick loader over the window while the account service works.
    void RunAccountStep(bool signUp);
    /// The kit's dialog with why the step failed; its OK button tries again.
    void ShowFailure(bool signUp, const std::string& reason);
    void ShowSignedIn();
    void ShowPicture();

    UiConfiguration _uiConfiguration;
    std::shared_ptr<KIVOID::IKIVOIDService> _kivoIdService;
    std::shared_ptr<KIVOID::IProfileService> _profileService;
    Ref<BrickloaderManager> _brickLoaderManager;
    Ref<Brickloader> _loadingScreen;
    /// Kept between showings; replaced by each profile update seen while open. It is shown only while its texture
    /// is the current profile's, so that a later user never sees an earlier user's picture.
    std::shared_ptr<Sprite> _avatarSprite;
};

}  // namespace KIVO::Core
