/*
 * Runs the settings panel and the window that holds it. Init passes the UI manager to both panels,
 * Open shows the window and then the panel, and the panel's close event hides the window again.
 * The panel writes its switches straight to the sound service, reaches the policy list only after
 * the parental gate, and closes itself after a log-out. On a TV it also sets up the focus order by
 * hand.
 */
#include "ui_kit/windows/settings_window.h"

#include "community/account/kivoid_service.h"
#include "core/root/kivo_root.h"
#include "core/sound/sound_service.h"
#include "engine/host/host.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "ui_kit/controller_navigation.h"
#include "ui_kit/controls/brickloader.h"
#include "ui_kit/controls/custom_toggle.h"
#include "ui_kit/safe_area.h"
#include "ui_kit/ui_manager.h"
#include "ui_kit/veltrix_ui_service.h"
#include "ui_kit/windows/policy_panel.h"

namespace KIVO::Core {
namespace {

bool OnTv() {
    return CurrentHost().RunningPlatform() == Platform::TvOS;
}

// A null neighbour means that the focus has nowhere to go in that direction.
void Link(UI::Selectable& control, UI::Selectable* up, UI::Selectable* down, UI::Selectable* left,
          UI::Selectable* right) {
    control.navigation = {UI::Navigation::Mode::Explicit, up, down, left, right};
}

}  // namespace

void SettingsPanelBase::Close() {
    UiStackableElement::Close();
    // Raised after the base class has closed the panel, so a subscriber that hides the surrounding
    // window finds the panel already off the stack.
    if (OnCloseEvent.HasSubscribers()) OnCloseEvent.Raise();
}

void SettingsPanel::Awake() {
    KivoRoot& root = *KivoRoot::Instance();
    _soundService = root.soundService.get();
    // Held weakly and locked at each use, so the panel does not keep the service alive.
    _uiService = root.veltrixUIService;
    _brickLoaderManager = root.brickloaderManager;
    _soundToggle->OnValueChanged.Subscribe(this, &SettingsPanel::OnSoundValueChanged);
    _musicToggle->OnValueChanged.Subscribe(this, &SettingsPanel::OnMusicValueChanged);
    _backButton->onClick.Subscribe(Owner(this), [this] { Close(); });
    _forGrownUpsButton->onClick.Subscribe(this, &SettingsPanel::ForGrownUps);
    _logoutButton->onClick.Subscribe(this, &SettingsPanel::Logout);
    // Away from the TV no focus has to be seen on the plain buttons, so their highlight gets alpha
    // 0, while the switches keep an opaque white one.
    if (!OnTv()) {
        _backButton->colors.highlighted = _highlightColorTransparent;
        _forGrownUpsButton->colors.highlighted = _highlightColorTransparent;
        _soundToggle->Button().colors.highlighted = _highlightColor;
        _musicToggle->Button().colors.highlighted = _highlightColor;
    }
}

void SettingsPanel::Open() {
    UiStackableElement::Open();
    if (OnTv()) SetUiNavigation();
    // Read again at each opening, so the switches follow changes made elsewhere in the meantime.
    if (_soundService) {
        _soundToggle->SetIsOn(_soundService->SfxEnabled());
        _musicToggle->SetIsOn(_soundService->MusicEnabled());
    }
    const auto& account = KivoRoot::Instance()->kivoidService;
    // Without an account service, or with nobody signed in, the button is hidden.
    _logoutButton->Object().SetActive(account && account->IsAuthenticated());
}

void SettingsPanel::Refocus() {
    if (OnTv()) SetUiNavigation();
}

void SettingsPanel::OnSoundValueChanged(bool value) {
    if (_soundService) _soundService->SetSfxEnabled(value);
}

void SettingsPanel::OnMusicValueChanged(bool value) {
    if (_soundService) _soundService->SetMusicEnabled(value);
}

void SettingsPanel::ForGrownUps() {
    if (const auto service = _uiService.lock()) {
        // The gate answers later, when the panel may be gone, hence the owner check.
        service->ShowParentalGate([owner = Owner(this), this](Result result) {
            if (owner.IsAlive()) ShowPolicyPanel(result);
        });
    }
}

void SettingsPanel::ShowPolicyPanel(Result result) {
    if (result == Result::IsParent) {
        _policyPanel->Open();
    } else if (OnTv()) {
        // The panel stays in front when the gate was not passed, so the focus is put back on it.
        SetUiNavigation();
    }
}

void SettingsPanel::Logout() {
    if (_brickLoaderManager) {
        _loadingScreen = _brickLoaderManager->BrickLoaderPool().GetFirstAvailable();
        // The pool may have no loader to give; the log-out then goes on without one.
        if (_loadingScreen) _loadingScreen->Show(GetTransform());
    }
    const auto& account = KivoRoot::Instance()->kivoidService;
    // No account service counts as a finished log-out, so the panel closes by the same path.
    const Promise<> done = account ? account->Logout() : Promise<>::Resolved();
    // Either way the panel closes; one closed or gone by then is left alone.
    done.Catch(Owner(this), [](const std::exception&) {}).Finally(Owner(this), [this] {
        if (_loadingScreen) _loadingScreen->Object().SetActive(false);
        _loadingScreen = nullptr;
        if (Object().ActiveSelf()) Close();
    });
}

// The layout is the back button on top, sound and music side by side, then the grown-ups button
// and log-out. Going up from the grown-ups button leads to sound, even for someone who came down
// from music.
void SettingsPanel::SetUiNavigation() {
    ControllerNavigation::SetDefault(_backButton.Get());
    UI::Selectable* sound = &_soundToggle->Button();
    UI::Selectable* music = &_musicToggle->Button();
    Link(*_backButton, nullptr, sound, nullptr, nullptr);
    Link(*sound, _backButton.Get(), _forGrownUpsButton.Get(), nullptr, music);
    Link(*music, _backButton.Get(), _forGrownUpsButton.Get(), sound, nullptr);
    Link(*_forGrownUpsButton, sound, _logoutButton.Get(), nullptr, nullptr);
    Link(*_logoutButton, _forGrownUpsButton.Get(), nullptr, nullptr, nullptr);
}

void SettingsWindow::Awake() {
    _settingsPanel->OnCloseEvent.Subscribe(this, &SettingsWindow::OnSettingsPanelClosed);
}

// Has to run before the first opening, since the panels get their UI manager here.
void SettingsWindow::Init(UIManager& uiManager, const UiConfiguration& uiConfiguration) {
    _uiManager = &uiManager;
    _uiConfiguration = uiConfiguration;
    for (const Ref<SafeAreaElement>& element : safeAreaElements) {
        if (element) element->Init(uiManager.GetCanvasSafeAreaHelper());
    }
    _settingsPanel->SetContext(uiManager);
    _policyPanel->SetContext(uiManager);
}

void SettingsWindow::Open() {
    // The window comes first, because a panel inside an inactive object would stay hidden.
    Object().SetActive(true);
    _settingsPanel->Open();
}

void SettingsWindow::OpenPolicyPanel() {
    Object().SetActive(true);
    _policyPanel->Open();
}

// Only hides the window's object; taking the settings panel off the stack is the work of the
// panel's own Close, which leads here through its event.
void SettingsWindow::Close() {
    Object().SetActive(false);
}

}  // namespace KIVO::Core
