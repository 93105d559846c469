#pragma once

#include <functional>
#include <vector>

#include "core/product_registration/product_registration_models.h"
#include "core/ui/ui_configuration.h"
#include "engine/scene/component.h"
#include "ui_kit/parental_gate_model.h"

namespace KIVO::Core {

class CanvasSafeAreaHelper;
class LoginWindow;
class ParentalGateWindow;
class ProductRegistrationWindow;
class ProductRegistrationWindowChina;
class SettingsWindow;
class UiStackableElement;

/// The parent of every in-house window, on its own canvas, kept across scenes. It keeps the stack of open elements,
/// sends the back key to the top one and, when the stack runs empty, calls the stored close callback and hides.
class UIManager final : public Component {
public:
    /// Before the screens' components, so that a back key that closes a window is gone before they look.
    static constexpr int EXECUTION_ORDER = -100;
    using Callback = std::function<void()>;

    /// Makes the windows that `uiConfiguration` asks for. Throws `PrefabNotFoundException` naming a path that does
    /// not load.
    void Init(const UiConfiguration& uiConfiguration, const UiPrefabs& uiPrefabs);
    void Show(Callback onOpenCallback, Callback onCloseCallback);
    void OpenFriendsFragment(Callback onOpenCallback, Callback onCloseCallback, const std::string& searchText);
    void OpenPolicyPanel(Callback onOpenCallback, Callback onCloseCallback);
    void ShowParentalGate(std::function<void(Result)> resultCallback);
    /// The scan windows, made on first use and reused; each show hands the window its callbacks anew.
    void ShowProductRegistrationWindow(
        std::function<void(std::shared_ptr<ProductRegistration::ProductValidationModel>)> onRegisterSuccess,
        std::function<void()> onRegisterFailed);
    void ShowProductRegistrationWindowChina(
        const std::string& appGUID,
        std::function<void(std::shared_ptr<ProductRegistration::ProductInfoModel>)> onRegisterSuccess,
        std::function<void()> onRegisterFailed);
    /// Calls the stored close callback and hides; the stack is left as it is.
    void Close();
    void OpenLoginWindow();
    void OpenSettingsWindow();

    /// No check for an element already on the stack.
    void AddStackableElement(UiStackableElement& element);
    /// Pops the top entry; refocuses the new top, or closes the manager when none is left. Logs an error and does
    /// nothing else on an empty stack.
    void RemoveStackableElement();

    CanvasSafeAreaHelper& GetCanvasSafeAreaHelper() const { return *_canvasSafeAreaHelper; }
    /// Top last.
    const std::vector<Ref<UiStackableElement>>& Stack() const { return _uiStack; }
    SettingsWindow* GetSettingsWindow() const { return _settingsWindow.Get(); }
    ParentalGateWindow* GetParentalGateWindow() const { return _parentalGateWindow.Get(); }
    LoginWindow* GetLoginWindow() const { return _loginWindow.Get(); }
    ProductRegistrationWindow* GetProductRegistrationWindow() const { return _productRegistrationWindow.Get(); }
    ProductRegistrationWindowChina* GetProductRegistrationWindowChina() const {
        return _productRegistrationWindowChina.Get();
    }

    /// Set by the template.
    Ref<CanvasSafeAreaHelper> _canvasSafeAreaHelper;

    int ExecutionOrder() const override { return EXECUTION_ORDER; }

protected:
    void Awake() override;
    void Update() override;

private:
    void StoreAndActivate(Callback onOpen, Callback onClose);
    /// A copy of the template at `path` under this object, carrying a `T`.
    template <class T>
    T& MakeChild(const std::string& path);

    Callback _onOpenCallback, _onCloseCallback;
    UiConfiguration _uiConfiguration;
    UiPrefabs _uiPrefabs;
    Ref<LoginWindow> _loginWindow;
    Ref<SettingsWindow> _settingsWindow;
    Ref<ParentalGateWindow> _parentalGateWindow;
    Ref<ProductRegistrationWindow> _productRegistrationWindow;
    Ref<ProductRegistrationWindowChina> _productRegistrationWindowChina;
    std::vector<Ref<UiStackableElement>> _uiStack;
};

}  // namespace KIVO::Core
