/*
 * Hosts the in-house windows under one canvas object and tracks the open elements in a stack. Init
 * comes first: it stores the configuration and makes the login and settings windows if their
 * switches are on, while the gate and scan windows are made on first use. A show call activates
 * the object and hands over to a window; stackable elements push themselves when opened and pop
 * when closed. The last pop leads to Close, which runs the stored close callback and hides the
 * object.
 */
#include "ui_kit/ui_manager.h"

#include "base/log.h"
#include "core/utilities/component_exceptions.h"
#include "engine/host/host.h"
#include "engine/input/input.h"
#include "engine/resources.h"
#include "engine/templates.h"
#include "engine/ui/canvas.h"
#include "ui_kit/ui_stackable_element.h"
#include "ui_kit/windows/login_window.h"
#include "ui_kit/windows/parental_gate_window.h"
#include "ui_kit/windows/product_registration_window.h"
#include "ui_kit/windows/settings_window.h"

namespace KIVO::Core {

template <class T>
T& UIManager::MakeChild(const std::string& path) {
    const auto made = Resources().Load<Template>(path);
    if (!made) throw PrefabNotFoundException("There is no window template at \"" + path + "\"");
    // The copy goes under this object's transform, which places it on the manager's canvas. The
    // template must carry the window component on its top object, where the lookup is made.
    SceneObject& copy = made->Instantiate(&GetTransform());
    T* component = copy.GetComponent<T>();
    if (!component) throw NoComponentException("The template at \"" + path + "\" carries no window of its kind");
    return *component;
}

void UIManager::Awake() {
    Object().KeepAcrossScenes();
    // Empties the stack, so no element may be pushed before this has run; the show methods
    // activate the object before they open a window.
    _uiStack.clear();
}

void UIManager::Update() {
    // Turned on its side, the windows keep a screen's height of 1080 units, so that each still fits top to bottom.
    if (auto* canvas = Object().GetComponent<UI::Canvas>()) {
        const Vec2 screen = CurrentHost().Screen().Size();
        // A 2400 by 1080 screen gives match 1 and reference 1920 by 1080; a 1080 by 2400 one gives
        // 0 and 1080 by 1920. The test is strict, so a square screen takes the second case.
        canvas->matchHeight = screen.x > screen.y ? 1.0f : 0.0f;
        canvas->referenceSize = screen.x > screen.y ? Vec2(1920, 1080) : Vec2(1080, 1920);
    }
    InputState& input = Input();
    // With an empty stack the key is left unconsumed, so the screens below can still act on it.
    if (!input.KeyDown(Key::Escape) || _uiStack.empty()) return;
    // One press does one thing: the window takes it, and the screens below never see it.
    input.ConsumeKey(Key::Escape);
    // Held as a copy, not as a reference into the vector, because Back() may close the element and
    // so pop this very slot.
    Ref<UiStackableElement> top = _uiStack.back();
    if (top) top->Back();
}

void UIManager::Init(const UiConfiguration& uiConfiguration, const UiPrefabs& uiPrefabs) {
    _uiConfiguration = uiConfiguration;
    _uiPrefabs = uiPrefabs;
    // A window whose switch is off stays null, which is why the show methods test the same switch
    // before they use it.
    if (_uiConfiguration.useLoginElement) {
        _loginWindow = &MakeChild<LoginWindow>(_uiPrefabs.loginWindow);
        _loginWindow->Init(*this, _uiConfiguration);
    }
    if (_uiConfiguration.useSettingsElement) {
        _settingsWindow = &MakeChild<SettingsWindow>(_uiPrefabs.settingsWindow);
        _settingsWindow->Init(*this, _uiConfiguration);
    }
}

// Replaces the pair left by an earlier show without calling it. The open callback runs before the
// object is activated and before a window opens.
void UIManager::StoreAndActivate(Callback onOpen, Callback onClose) {
    _onOpenCallback = std::move(onOpen);
    _onCloseCallback = std::move(onClose);
    if (_onOpenCallback) _onOpenCallback();
    Object().SetActive(true);
}

// Login wins when both switches are on. With neither on, Close runs at once, so the caller gets
// its open callback and straight after it its close callback.
void UIManager::Show(Callback onOpenCallback, Callback onCloseCallback) {
    StoreAndActivate(std::move(onOpenCallback), std::move(onCloseCallback));
    if (_uiConfiguration.useLoginElement) {
        _loginWindow->Open();
    } else if (_uiConfiguration.useSettingsElement) {
        OpenSettingsWindow();
    } else {
        Close();
    }
}

void UIManager::OpenFriendsFragment(Callback onOpenCallback, Callback onCloseCallback, const std::string& searchText) {
    StoreAndActivate(std::move(onOpenCallback), std::move(onCloseCallback));
    if (_uiConfiguration.useLoginElement) {
        _loginWindow->OpenUserSearch(searchText);
    } else {
        Close();
    }
}

void UIManager::OpenPolicyPanel(Callback onOpenCallback, Callback onCloseCallback) {
    StoreAndActivate(std::move(onOpenCallback), std::move(onCloseCallback));
    if (_uiConfiguration.useSettingsElement) {
        _settingsWindow->OpenPolicyPanel();
    } else {
        Close();
    }
}

// Stores no open or close callback. When the gate was the last open element, the close callback of
// an earlier show, if there was one, is what runs.
void UIManager::ShowParentalGate(std::function<void(Result)> resultCallback) {
    Object().SetActive(true);
    if (!_parentalGateWindow) {
        _parentalGateWindow = &MakeChild<ParentalGateWindow>(_uiPrefabs.parentalGateWindow);
        _parentalGateWindow->Init(*this);
    }
    _parentalGateWindow->Show(std::move(resultCallback));
}

void UIManager::ShowProductRegistrationWindow(
    std::function<void(std::shared_ptr<ProductRegistration::ProductValidationModel>)> onRegisterSuccess,
    std::function<void()> onRegisterFailed) {
    Object().SetActive(true);
    if (!_productRegistrationWindow) {
        _productRegistrationWindow = &MakeChild<ProductRegistrationWindow>(_uiPrefabs.productRegistrationWindow);
        _productRegistrationWindow->SetContext(*this);
    }
    _productRegistrationWindow->SetCallbacks(std::move(onRegisterSuccess), std::move(onRegisterFailed));
    _productRegistrationWindow->Open();
}

void UIManager::ShowProductRegistrationWindowChina(
    const std::string& appGUID,
    std::function<void(std::shared_ptr<ProductRegistration::ProductInfoModel>)> onRegisterSuccess,
    std::function<void()> onRegisterFailed) {
    Object().SetActive(true);
    if (!_productRegistrationWindowChina) {
        _productRegistrationWindowChina =
            &MakeChild<ProductRegistrationWindowChina>(_uiPrefabs.productRegistrationWindowChina);
        _productRegistrationWindowChina->SetContext(*this);
    }
    _productRegistrationWindowChina->SetCallbacks(appGUID, std::move(onRegisterSuccess), std::move(onRegisterFailed));
    _productRegistrationWindowChina->Open();
}

void UIManager::Close() {
    if (_onCloseCallback) {
        // Called through a local copy, since the callback may start another show that replaces the
        // member while it runs. The member is not cleared, so each later Close calls it again
        // until a show replaces it.
        const Callback callback = _onCloseCallback;
        callback();
    }
    Object().SetActive(false);
}

void UIManager::OpenLoginWindow() {
    if (_loginWindow) _loginWindow->Open();
}

// Needs useSettingsElement on at Init, as the window is used unchecked.
void UIManager::OpenSettingsWindow() {
    _settingsWindow->Open();
}

void UIManager::AddStackableElement(UiStackableElement& element) {
    _uiStack.emplace_back(&element);
}

// With A below B, closing B pops it and refocuses A; closing A then empties the stack and runs
// Close. A pop on an already empty stack returns early, so it does not fire the close callback.
void UIManager::RemoveStackableElement() {
    if (_uiStack.empty()) {
        Log::Error("A window closed while the window stack was empty");
        return;
    }
    _uiStack.pop_back();
    if (!_uiStack.empty()) {
        if (_uiStack.back()) _uiStack.back()->Refocus();
    } else {
        Close();
    }
}

}  // namespace KIVO::Core
