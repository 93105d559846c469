/*
 * Makes the start button and the UI manager from templates when first needed and forwards window
 * requests to the manager. Calls that open something go through Manager(), which loads a missing
 * one; calls that hide or destroy act only on one that exists. ShowWindow, OpenFriendsWindow and
 * OpenPolicyPanel pass in callbacks that raise WindowOpen and WindowClosed, while the gate and
 * scan windows get just the caller's own callbacks.
 */
#include "ui_kit/veltrix_ui_service.h"

#include "core/utilities/component_exceptions.h"
#include "engine/resources.h"
#include "engine/templates.h"
#include "engine/ui/button.h"
#include "ui_kit/start_button.h"
#include "ui_kit/ui_manager.h"

namespace KIVO::Core {
namespace {

SceneObject& InstantiateAt(const std::string& path, bool active = true) {
    const auto made = Resources().Load<Template>(path);
    if (!made) throw PrefabNotFoundException("There is no window template at \"" + path + "\"");
    return made->Instantiate(nullptr, active);
}

}  // namespace

VeltrixUIService::VeltrixUIService(UiConfiguration uiConfiguration, UiPrefabs uiPrefabs,
                                   CoreConfiguration coreConfiguration)
    : _coreConfiguration(std::move(coreConfiguration)),
      _uiConfiguration(uiConfiguration),
      _uiPrefabs(std::move(uiPrefabs)) {}

VeltrixUIService::~VeltrixUIService() = default;

// One switch is enough to enable the UI: with only useTrackingService on, the result is false.
bool VeltrixUIService::UI_DISABLED() const {
    const UiConfiguration& c = _uiConfiguration;
    return !(c.useFriendsListElement || c.useLoginElement || c.useRewardsElement || c.useSettingsElement ||
             c.useTrackingService);
}

void VeltrixUIService::LoadUIManager() {
    // Made inactive, so that Init can build the child windows before a show method activates the
    // manager.
    SceneObject& copy = InstantiateAt(_uiPrefabs.uiManager, false);
    copy.KeepAcrossScenes();
    _uiManager = copy.GetComponent<UIManager>();
    if (!_uiManager) throw NoComponentException("The template at \"" + _uiPrefabs.uiManager + "\" has no UIManager");
    _uiManager->Init(_uiConfiguration, _uiPrefabs);
}

// Passes on the exceptions of LoadUIManager when a template does not load or lacks its component.
UIManager& VeltrixUIService::Manager() {
    if (!_uiManager) LoadUIManager();
    return *_uiManager;
}

UIManager* VeltrixUIService::ExistingManager() const {
    return _uiManager.Get();
}

std::function<void()> VeltrixUIService::OpenCallback() {
    // The manager may outlive the service at the end of a run; the callbacks then do nothing.
    return [owner = Owner(this), this] {
        // The owner is tested before anything is reached through the captured pointer, which would
        // dangle once the service is gone.
        if (owner.IsAlive()) FireWindowOpenEvent();
    };
}

std::function<void()> VeltrixUIService::CloseCallback() {
    return [owner = Owner(this), this] {
        if (owner.IsAlive()) FireWindowClosedEvent();
    };
}

void VeltrixUIService::ShowWindow() {
    Manager().Show(OpenCallback(), CloseCallback());
}

void VeltrixUIService::OnStartButtonClick() {
    ShowWindow();
}

void VeltrixUIService::OpenFriendsWindow(const std::string& searchText) {
    Manager().OpenFriendsFragment(OpenCallback(), CloseCallback(), searchText);
}

void VeltrixUIService::OpenPolicyPanel() {
    Manager().OpenPolicyPanel(OpenCallback(), CloseCallback());
}

void VeltrixUIService::ShowParentalGate(std::function<void(Result)> resultCallback) {
    Manager().ShowParentalGate(std::move(resultCallback));
}

void VeltrixUIService::ShowProductRegistrationWindow(
    std::function<void(std::shared_ptr<ProductRegistration::ProductValidationModel>)> onRegisterCompleted,
    std::function<void()> onRegisterFailed) {
    Manager().ShowProductRegistrationWindow(std::move(onRegisterCompleted), std::move(onRegisterFailed));
}

void VeltrixUIService::ShowProductRegistrationWindowChina(
    const std::string& appGUID,
    std::function<void(std::shared_ptr<ProductRegistration::ProductInfoModel>)> onRegisterCompleted,
    std::function<void()> onRegisterFailed) {
    Manager().ShowProductRegistrationWindowChina(appGUID, std::move(onRegisterCompleted), std::move(onRegisterFailed));
}

// Hiding does not make a manager just to close it.
void VeltrixUIService::HideWindow() {
    if (_uiManager) _uiManager->Close();
}

void VeltrixUIService::DestroyWindow() {
    if (!_uiManager) return;
    // Closed before it is destroyed, so that the stored close callback still runs and WindowClosed
    // is raised. Close calls that callback even if the manager is already hidden.
    _uiManager->Close();
    DestroyImmediate(_uiManager->Object());
    // Cleared so that the next Manager() call loads a new one.
    _uiManager = nullptr;
}

void VeltrixUIService::FireWindowOpenEvent() {
    if (WindowOpen.HasSubscribers()) WindowOpen.Raise();
}

void VeltrixUIService::FireWindowClosedEvent() {
    if (WindowClosed.HasSubscribers()) WindowClosed.Raise();
}

void VeltrixUIService::ShowButton() {
    // Set up once for each button made. Later calls go straight to Show, so a hidden button comes
    // back with its subscription intact.
    if (!_startButton) {
        SceneObject& copy = InstantiateAt(_uiPrefabs.startButton);
        _startButton = copy.GetComponent<StartButton>();
        if (!_startButton) {
            throw NoComponentException("The template at \"" + _uiPrefabs.startButton + "\" has no StartButton");
        }
        // Drops handlers already on the button, so that a tap runs only the one subscribed next.
        _startButton->Button().onClick.Clear();
        _startButton->Button().onClick.Subscribe(this, &VeltrixUIService::OnStartButtonClick);
        _startButton->Init(_coreConfiguration);
    }
    _startButton->Show();
}

void VeltrixUIService::HideButton() {
    if (_startButton) _startButton->Hide();
}

void VeltrixUIService::DestroyButton() {
    if (!_startButton) return;
    DestroyImmediate(_startButton->Object());
    _startButton = nullptr;
}

UI::Button* VeltrixUIService::GetStartButton() {
    return _startButton ? &_startButton->Button() : nullptr;
}

// Without a button the value is dropped, not remembered for one made later.
void VeltrixUIService::SetButtonIdle(bool value) {
    if (_startButton) _startButton->SetButtonIdle(value);
}

}  // namespace KIVO::Core
