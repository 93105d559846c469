/*
 * Shows the account window in one of two states, signed out or signed in, and moves between them
 * as the account service reports changes. Init stores the configuration, Awake wires the buttons
 * and takes the services from the root, and Open subscribes to their events and draws the current
 * state; Close undoes those subscriptions. Login and Register share RunAccountStep, which covers
 * the window with a loader and offers a retry on failure. The friends and badges fragments take
 * turns, each with its own tab, and the configuration decides which of them are offered.
 */
#include "ui_kit/windows/login_window.h"

#include "community/account/kivoid_service.h"
#include "community/account/profile_service.h"
#include "core/network/network_manager.h"
#include "core/root/kivo_root.h"
#include "core/ui/dialog_panel.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_options.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "ui_kit/controls/brickloader.h"
#include "ui_kit/safe_area.h"
#include "ui_kit/ui_manager.h"
#include "ui_kit/ui_tab.h"
#include "ui_kit/windows/badges_fragment.h"
#include "ui_kit/windows/edit_profile_panel.h"
#include "ui_kit/windows/friends_fragment.h"

namespace KIVO::Core {

// Must run before Awake, which reads the stored configuration to decide which tabs to show. The
// configuration is copied, so later changes to the caller's object do not reach this window.
void LoginWindow::Init(UIManager& uiManager, const UiConfiguration& uiConfiguration) {
    SetContext(uiManager);
    _uiConfiguration = uiConfiguration;
    for (const Ref<SafeAreaElement>& element : safeAreaElements) {
        if (element) element->Init(uiManager.GetCanvasSafeAreaHelper());
    }
    if (_friendsFragment) _friendsFragment->Init(uiManager);
    if (_badgesFragment) _badgesFragment->Init(uiManager);
}

void LoginWindow::Awake() {
    _loginButton->onClick.Subscribe(this, &LoginWindow::Login);
    _registerButton->onClick.Subscribe(this, &LoginWindow::Register);
    _backButton->onClick.Subscribe(Owner(this), [this] { Back(); });
    _settingsButton->onClick.Subscribe(this, &LoginWindow::OpenSettings);
    // The edit button is optional in a template; the four buttons above are used without a check
    // and must be set.
    if (_editProfileButton) _editProfileButton->onClick.Subscribe(this, &LoginWindow::OpenEditProfilePanel);
    KivoRoot& root = *KivoRoot::Instance();
    _kivoIdService = root.kivoidService;
    _profileService = root.profileService;
    _brickLoaderManager = root.brickloaderManager;
    // A tab whose feature is switched off is hidden and never initialised here.
    if (_friendsTab) {
        _friendsTab->Object().SetActive(_uiConfiguration.useFriendsListElement);
        if (_uiConfiguration.useFriendsListElement) _friendsTab->Init(*this);
    }
    if (_badgesTab) {
        _badgesTab->Object().SetActive(_uiConfiguration.useRewardsElement);
        if (_uiConfiguration.useRewardsElement) _badgesTab->Init(*this);
    }
}

void LoginWindow::Open() {
    UiStackableElement::Open();
    _settingsButton->Object().SetActive(_uiConfiguration.useSettingsElement);
    if (_kivoIdService) _kivoIdService->OnAuthenticationChanged.Subscribe(this, &LoginWindow::OnAuthenticationChanged);
    // Called by hand because the subscription only brings later changes; without this the panels
    // would keep the look of the previous showing until the next change.
    OnAuthenticationChanged();
    if (_profileService) _profileService->OnProfileUpdateEvent.Subscribe(this, &LoginWindow::OnProfileUpdate);
    // The last known state is shown at once and a new check is started after it. Subscribing comes
    // first, so the answer to that check is not missed.
    if (auto& network = KivoRoot::Instance()->networkManager) {
        auto& connectivity = network->ConnectivityService();
        connectivity.ConnectivityChanged.Subscribe(this, &LoginWindow::OnConnectivityChanged);
        OnConnectivityChanged(connectivity.IsConnected());
        connectivity.CheckConnectivity();  // its answer comes through the change event
    }
}

// Mirrors Open: each subscription made there is dropped here, so opening the window again does not
// leave a handler registered twice. The avatar sprite is kept for the next showing.
void LoginWindow::Close() {
    UiStackableElement::Close();
    if (_kivoIdService) _kivoIdService->OnAuthenticationChanged.Unsubscribe(Owner(this));
    if (_profileService) _profileService->OnProfileUpdateEvent.Unsubscribe(Owner(this));
    if (auto& network = KivoRoot::Instance()->networkManager) {
        network->ConnectivityService().ConnectivityChanged.Unsubscribe(Owner(this));
    }
}

void LoginWindow::OnConnectivityChanged(bool isConnected) {
    _noConnectivityPanel->SetActive(!isConnected);
}

// The search text is set before Open because Open, with a signed-in user, may open the friends
// fragment straight away through ShowSignedIn.
void LoginWindow::OpenUserSearch(const std::string& searchString) {
    if (_friendsFragment) _friendsFragment->SetDefaultSearch(searchString);
    Open();
}

// A missing account service counts as signed out, so exactly one of the two panels is active after
// this call.
void LoginWindow::OnAuthenticationChanged() {
    const bool signedIn = _kivoIdService && _kivoIdService->IsAuthenticated();
    _notLoggedInPanel->SetActive(!signedIn);
    _loggedInPanel->SetActive(signedIn);
    if (signedIn) ShowSignedIn();
}

// Friends win when both features are on: badges are closed and the friends tab is selected. With
// only badges on, the badges fragment opens instead; with neither, just the picture and name are
// drawn. A feature counts as on only if the configuration enables it and the template has its
// fragment.
void LoginWindow::ShowSignedIn() {
    const bool friends = _uiConfiguration.useFriendsListElement && _friendsFragment;
    const bool badges = _uiConfiguration.useRewardsElement && _badgesFragment;
    if (friends) {
        if (badges) _badgesFragment->Close();
        _friendsFragment->Open();
    } else if (badges) {
        _badgesFragment->Open();
    }
    if (friends) {
        if (_friendsTab) _friendsTab->SetSelected(true);
        if (_badgesTab) _badgesTab->SetSelected(false);
    } else if (badges && _badgesTab) {
        _badgesTab->SetSelected(true);
    }
    const auto profile = _profileService ? _profileService->UserProfile() : nullptr;
    // A kept picture of another user, or of an older profile, gives way to the current one.
    if (profile && profile->Avatar() && (!_avatarSprite || _avatarSprite->texture != profile->Avatar())) {
        _avatarSprite = Sprite::Create(profile->Avatar());
    }
    ShowPicture();
    // Drawn as plain text: a name from the server is never read as markup.
    _avatarName->SetText(profile ? profile->DisplayName() : "");
}

// With no profile the old look stays. A profile without a picture leaves the old sprite in place,
// but ShowPicture then hides it, since its texture no longer matches.
void LoginWindow::OnProfileUpdate() {
    const auto profile = _profileService ? _profileService->UserProfile() : nullptr;
    if (!profile) return;
    if (profile->Avatar()) _avatarSprite = Sprite::Create(profile->Avatar());
    ShowPicture();
    _avatarName->SetText(profile->DisplayName());
}

// Compares textures rather than just testing for a sprite. If user A's sprite is still kept and
// user B has no picture, the texture differs from B's null avatar, so the image is cleared and
// hidden.
void LoginWindow::ShowPicture() {
    const auto profile = _profileService ? _profileService->UserProfile() : nullptr;
    const bool ours = _avatarSprite && profile && _avatarSprite->texture == profile->Avatar();
    _avatarImage->sprite = ours ? _avatarSprite : nullptr;
    _avatarImage->preserveAspect = true;
    _avatarImage->Object().SetActive(ours);
}

void LoginWindow::Login() {
    RunAccountStep(false);
}

void LoginWindow::Register() {
    RunAccountStep(true);
}

// Success is not handled here: the switch to the signed-in panel comes through
// OnAuthenticationChanged, which Open has subscribed.
void LoginWindow::RunAccountStep(bool signUp) {
    if (!_kivoIdService) return;
    // A loader left from an earlier step is hidden before its reference is dropped; otherwise
    // nothing here could hide it any more.
    if (_loadingScreen) _loadingScreen->Object().SetActive(false);
    _loadingScreen = nullptr;
    // The loader is only decoration: with no manager, or none available in the pool, the account
    // step still runs.
    if (_brickLoaderManager) {
        _loadingScreen = _brickLoaderManager->BrickLoaderPool().GetFirstAvailable();
        if (_loadingScreen) _loadingScreen->Show(GetTransform());
    }
    const Promise<> step = signUp ? _kivoIdService->Register(false) : _kivoIdService->Login(false);
    step.Catch(Owner(this),
               [this, signUp](const std::exception& error) {
                   _loginButton->Object().SetActive(true);
                   _registerButton->Object().SetActive(true);
                   ShowFailure(signUp, KIVOID::DescribeFailure(error));
               })
        .Finally(Owner(this), [this] {
            // Runs after success and failure alike, so the loader does not outlast the step.
            if (_loadingScreen) _loadingScreen->Object().SetActive(false);
            _loadingScreen = nullptr;
        });
}

void LoginWindow::ShowFailure(bool signUp, const std::string& reason) {
    // The reason may quote the account service, whose words are shown as they are, never read as markup.
    KivoRoot::Instance()
        ->GetDialogPanel()
        .Show(signUp ? "Sign-up failed" : "Sign-in failed", EscapeRichText(reason), "Try again", "Close")
        .Then(Owner(this), [this, signUp](bool again) {
            // The retry repeats the same kind of step, so a failed sign-up is tried again as a
            // sign-up. An answer given after the window was hidden starts nothing.
            if (again && Object().ActiveInHierarchy()) RunAccountStep(signUp);
        });
}

// Opens its own fragment and then calls the other one's Hide method, never its Show, so the two
// Show methods cannot call each other in a loop.
void LoginWindow::ShowFriendsFragment() {
    if (!_friendsFragment || _friendsFragment->Object().ActiveInHierarchy()) return;
    if (_friendsTab) _friendsTab->SetSelected(true);
    _friendsFragment->Open();
    HideBadgesFragment();
}

void LoginWindow::ShowBadgesFragment() {
    if (!_badgesFragment || _badgesFragment->Object().ActiveInHierarchy()) return;
    if (_badgesTab) _badgesTab->SetSelected(true);
    _badgesFragment->Open();
    HideFriendsFragment();
}

// Only deselects and closes; it does not bring up badges. Called alone, it can leave the signed-in
// panel with no fragment showing.
void LoginWindow::HideFriendsFragment() {
    if (_friendsTab) _friendsTab->SetSelected(false);
    if (_friendsFragment) _friendsFragment->Close();
}

void LoginWindow::HideBadgesFragment() {
    if (_badgesTab) _badgesTab->SetSelected(false);
    if (_badgesFragment) _badgesFragment->Close();
}

// The context is handed over on each opening because Init does not pass it to this panel.
void LoginWindow::OpenEditProfilePanel() {
    if (!_editProfilePanel || !Manager()) return;
    _editProfilePanel->SetContext(*Manager());
    _editProfilePanel->Open();
}

void LoginWindow::OpenSettings() {
    if (Manager()) Manager()->OpenSettingsWindow();
}

}  // namespace KIVO::Core
