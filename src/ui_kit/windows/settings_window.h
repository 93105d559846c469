#pragma once

#include <vector>

#include "base/event.h"
#include "core/ui/ui_configuration.h"
#include "engine/math.h"
#include "engine/scene/component.h"
#include "ui_kit/parental_gate_model.h"
#include "ui_kit/ui_stackable_element.h"

namespace KIVO::UI {
class Button;
}

namespace KIVO::Core {

class Brickloader;
class BrickloaderManager;
class CustomToggle;
class IVeltrixUIService;
class PolicyPanel;
class SafeAreaElement;
namespace Sound {
class ISoundService;
}

/// A stacked panel that tells when it closes.
class SettingsPanelBase : public UiStackableElement {
public:
    /// Deactivates and pops, then raises `OnCloseEvent`.
    void Close() override;
    Event<> OnCloseEvent;
};

/// The two sound switches, the way through the parental gate to the policy list, and log-out for a signed-in user.
class SettingsPanel final : public SettingsPanelBase {
public:
    void Open() override;
    void Refocus() override;

    void OnSoundValueChanged(bool value);
    void OnMusicValueChanged(bool value);
    void ForGrownUps();
    void ShowPolicyPanel(Result result);
    void Logout();

    /// Set by the template.
    Ref<PolicyPanel> _policyPanel;
    Ref<UI::Button> _backButton, _forGrownUpsButton, _logoutButton;
    Ref<CustomToggle> _soundToggle, _musicToggle;

protected:
    void Awake() override;

private:
    void SetUiNavigation();

    Sound::ISoundService* _soundService = nullptr;
    std::weak_ptr<IVeltrixUIService> _uiService;
    Ref<BrickloaderManager> _brickLoaderManager;
    Ref<Brickloader> _loadingScreen;
    Color _highlightColor = Color::White();
    Color _highlightColorTransparent{1, 1, 1, 0};
};

/// Holds the settings panel and the policy list; not stacked itself. It hides when the settings panel closes.
class SettingsWindow final : public Component {
public:
    void Init(UIManager& uiManager, const UiConfiguration& uiConfiguration);
    void Open();
    void OpenPolicyPanel();
    void Close();
    void OnSettingsPanelClosed() { Close(); }

    SettingsPanel& GetSettingsPanel() const { return *_settingsPanel; }
    PolicyPanel& GetPolicyPanel() const { return *_policyPanel; }

    /// Set by the template.
    std::vector<Ref<SafeAreaElement>> safeAreaElements;
    Ref<SettingsPanel> _settingsPanel;
    Ref<PolicyPanel> _policyPanel;

protected:
    void Awake() override;

private:
    UiConfiguration _uiConfiguration;
    Ref<UIManager> _uiManager;
};

}  // namespace KIVO::Core
