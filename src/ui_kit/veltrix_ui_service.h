#pragma once

#include <functional>
#include <string>

#include "base/event.h"
#include "base/lifetime.h"
#include "core/product_registration/product_registration_models.h"
#include "core/settings/core_configuration.h"
#include "core/ui/ui_configuration.h"
#include "ui_kit/parental_gate_model.h"

namespace KIVO::UI {
class Button;
}

namespace KIVO::Core {

class StartButton;
class UIManager;

/// The windows kit's entry points. Everything runs on the main thread.
class IVeltrixUIService {
public:
    virtual ~IVeltrixUIService() = default;
    virtual void ShowButton() = 0;
    virtual void HideButton() = 0;
    virtual void DestroyButton() = 0;
    /// Null while there is no start button.
    virtual UI::Button* GetStartButton() = 0;
    virtual void ShowWindow() = 0;
    virtual void HideWindow() = 0;
    virtual void DestroyWindow() = 0;
    virtual void OpenFriendsWindow(const std::string& searchText) = 0;
    virtual void OpenPolicyPanel() = 0;
    /// The result comes through the callback only: `WindowOpen` is not raised.
    virtual void ShowParentalGate(std::function<void(Result)> resultCallback) = 0;
    /// The scan windows; like the gate, they raise neither event.
    virtual void ShowProductRegistrationWindow(
        std::function<void(std::shared_ptr<ProductRegistration::ProductValidationModel>)> onRegisterCompleted,
        std::function<void()> onRegisterFailed) = 0;
    virtual void ShowProductRegistrationWindowChina(
        const std::string& appGUID,
        std::function<void(std::shared_ptr<ProductRegistration::ProductInfoModel>)> onRegisterCompleted,
        std::function<void()> onRegisterFailed) = 0;
    /// True: the start button grey; false: white.
    virtual void SetButtonIdle(bool value) = 0;
    /// Raised when a window is opened through the service.
    Event<> WindowOpen;
    /// Raised through the manager's stored close callback, whenever its stack runs empty after a window was opened
    /// through the service.
    Event<> WindowClosed;
};

/// Makes the start button and the UI manager from their templates on demand. Of a destroyed one it keeps no
/// reference: the next call that needs one makes another.
class VeltrixUIService final : public IVeltrixUIService, public Tracked {
public:
    VeltrixUIService(UiConfiguration uiConfiguration, UiPrefabs uiPrefabs, CoreConfiguration coreConfiguration);
    ~VeltrixUIService() override;

    void ShowButton() override;
    void HideButton() override;
    void DestroyButton() override;
    UI::Button* GetStartButton() override;
    void ShowWindow() override;
    void HideWindow() override;
    void DestroyWindow() override;
    void OpenFriendsWindow(const std::string& searchText) override;
    void OpenPolicyPanel() override;
    void ShowParentalGate(std::function<void(Result)> resultCallback) override;
    void ShowProductRegistrationWindow(
        std::function<void(std::shared_ptr<ProductRegistration::ProductValidationModel>)> onRegisterCompleted,
        std::function<void()> onRegisterFailed) override;
    void ShowProductRegistrationWindowChina(
        const std::string& appGUID,
        std::function<void(std::shared_ptr<ProductRegistration::ProductInfoModel>)> onRegisterCompleted,
        std::function<void()> onRegisterFailed) override;
    void SetButtonIdle(bool value) override;

    /// True when none of the switches but `useProductRegistrationUi` is on.
    bool UI_DISABLED() const;
    /// The manager, made when missing.
    UIManager& Manager();
    /// The manager if there is one; never makes it.
    UIManager* ExistingManager() const;

private:
    void LoadUIManager();
    void FireWindowOpenEvent();
    void FireWindowClosedEvent();
    void OnStartButtonClick();
    std::function<void()> OpenCallback();
    std::function<void()> CloseCallback();

    Ref<StartButton> _startButton;
    Ref<UIManager> _uiManager;
    CoreConfiguration _coreConfiguration;
    UiConfiguration _uiConfiguration;
    UiPrefabs _uiPrefabs;
};

}  // namespace KIVO::Core
