#pragma once

#include <functional>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/host/native_bridge.h"
#include "engine/scene/component.h"

namespace KIVO::Core::Native {

/// The plugin's native alert view. Its tap comes back on whatever thread the plugin reports it.
class AndroidNativeViewsBridge {
public:
    static constexpr const char* CLASS_NAME = "com.kivo.veltrix.nativeviews.NativeViewsManager";

    /// A proxy of "…NativeViewsManager$AlertViewCallback": `onButtonTapped(index)` goes to the handler, which the
    /// proxy keeps alive for as long as the plugin holds it.
    class AlertViewCallback {
    public:
        explicit AlertViewCallback(std::function<void(int)> handler);
        const NativeHandle& Proxy() const { return _proxy; }
        std::shared_ptr<const std::function<void(int)>> alertHandler;

    private:
        NativeHandle _proxy;
    };

    explicit AndroidNativeViewsBridge(NativeHandle activity);
    void ShowAlertView(const std::string& title, const std::string& message, const std::string& yesText,
                       const std::string& noText, const AlertViewCallback& callback);
    /// Opens this app's page of the system settings.
    void RedirectToSettings();

private:
    NativeHandle _currentActivity;
    NativeHandle _nativeViewsInstance;
};

/// The plugin's runtime permissions. Results come back on a platform thread.
class AndroidPermissionsBridge {
public:
    static constexpr const char* CLASS_NAME = "com.kivo.veltrix.runtimepermissions.MivexAndroidPermissions";
    static constexpr const char* CAMERA_PERMISSION = "android.permission.CAMERA";

    /// A proxy of "…MivexAndroidPermissions$IPermissionRequestResult2".
    class AndroidPermissionCallback {
    public:
        using Handler = std::function<void(const std::string&)>;
        /// Null handlers are left out; a denial for good without a handler of its own counts as a denial.
        AndroidPermissionCallback(Handler onGranted, Handler onDenied, Handler onDeniedAndDontAskAgain);
        const NativeHandle& Proxy() const { return _proxy; }

        void OnPermissionGranted(const std::string& permissionName);
        void OnPermissionDenied(const std::string& permissionName);
        void OnPermissionDeniedAndDontAskAgain(const std::string& permissionName);

    private:
        /// Shared with the proxy, which the plugin may call after this object is gone.
        struct Handlers {
            std::vector<Handler> granted, denied, deniedForGood;
        };
        std::shared_ptr<Handlers> _handlers = std::make_shared<Handlers>();
        NativeHandle _proxy;
    };

    explicit AndroidPermissionsBridge(NativeHandle activity);
    bool IsPermissionGranted(const std::string& permissionName);
    void RequestPermission(const std::string& permissionName, std::shared_ptr<AndroidPermissionCallback> callback);
    void RequestPermission(const std::vector<std::string>& permissionNames,
                           std::shared_ptr<AndroidPermissionCallback> callback);

private:
    NativeHandle _currentActivity;
    NativeHandle _permissionsInstance;
};

/// Placed in the scene: fetches the current activity once and builds the two bridges.
class NativeBridgeAndroid final : public Component {
public:
    static Ref<NativeBridgeAndroid>& Instance();
    void Init();
    void FetchCurrentActivity();

    std::unique_ptr<AndroidPermissionsBridge> androidPermissionsBridge;
    std::unique_ptr<AndroidNativeViewsBridge> androidNativeViewsBridge;

protected:
    void Awake() override;

private:
    NativeHandle _currentActivity;
};

/// A native two-button alert. The actions run on the thread of the plugin's tap: keep them to work that is safe
/// there.
class DialogViewBridge {
public:
    void ShowDialog(const std::string& title, const std::string& message, const std::string& yesText,
                    const std::string& noText, std::function<void()> yesAction, std::function<void()> noAction);
    void OpenSettings();

private:
    /// The actions of the latest dialog. The device may report a tap after this bridge is gone, so its callback
    /// holds them weakly and a late tap runs nothing.
    struct Actions {
        std::function<void()> yes, no;
    };
    static void OnAndroidSettingsDialogClosed(const Actions& actions, int buttonIndex);

    std::string _title, _message, _yesText, _noText;
    std::shared_ptr<Actions> _actions = std::make_shared<Actions>();
    std::shared_ptr<AndroidNativeViewsBridge::AlertViewCallback> _callback;
};

/// The camera permission. The request's answer is handed to the main thread.
class PermissionsBridge {
public:
    /// Runs `onSuccess` or `onFailed` at once; `onFailedDontAsk` is never run.
    void CheckCameraPermissions(std::function<void()> onSuccess, std::function<void()> onFailed,
                                std::function<void()> onFailedDontAsk);
    void RequestCameraPermission(std::function<void()> onGranted, std::function<void()> onDenied,
                                 std::function<void()> onDeniedDontAskAgain);

private:
    std::function<void()> _onPermissionGranted, _onPermissionDenied, _onPermissionDeniedDontAskAgain;
    std::shared_ptr<AndroidPermissionsBridge::AndroidPermissionCallback> _callback;
};

/// The iPhone's counterpart, whose native side sends its answers as messages.
class NativeBridgeIOS final : public Component {
public:
    static Ref<NativeBridgeIOS>& Instance();
    void CheckForCameraPermission(std::function<void()> onSuccess, std::function<void()> onFailed);
    void IosShowDialog(const std::string& title, const std::string& message, const std::string& yes,
                       const std::string& no, std::function<void()> onYes, std::function<void()> onNo);
    void IosShowRateUsPopUP(const std::string&, const std::string&, const std::string&, const std::string&,
                            const std::string&) {}
    void IosShowMessage(const std::string&, const std::string&, const std::string&) {}
    void IosRedirectToAppStoreRatingPage(const std::string&) {}
    void IosRedirectToWebPage(const std::string&) {}
    void IosDismissCurrentAlert() {}

protected:
    void Awake() override;
    bool OnMessage(const std::string& method, const std::string& text) override;

private:
    std::function<void()> _onCameraPermissionExist, _onCameraPermissionDoensntExist, _OnDialogPresedYes,
        _OnDialogPresedNo;
};

/// The iPhone's haptics; there are none on this platform.
class TapticBridge {
public:
    enum class NotificationFeedback { Success = 0, Warning = 1, Error = 2 };
    enum class ImpactFeedback { Light = 0, Medium = 1, Heavy = 2 };
    static void Notification(NotificationFeedback) {}
    static void Impact(ImpactFeedback) {}
    static void Selection() {}
    static bool IsSupported() { return false; }
};

}  // namespace KIVO::Core::Native
