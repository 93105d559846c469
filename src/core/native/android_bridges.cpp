/*
 * Carries dialogs, the settings page and camera permission requests between C++ and the platform.
 * On Android, `NativeBridgeAndroid` fetches the activity and makes the two bridges;
 * `DialogViewBridge` and `PermissionsBridge` reach them through its instance, so it has to wake
 * first. Answers come back through proxy objects whose handlers hold shared state rather than a
 * pointer to the callback object. Permission answers are posted to the main thread, while dialog
 * answers run where they arrive. `NativeBridgeIOS` keeps the actions and picks one in `OnMessage`.
 */
#include "core/native/android_bridges.h"

#include "core/utilities/thread_dispatcher.h"
#include "engine/engine_local.h"
#include "engine/host/host.h"

namespace KIVO::Core::Native {
namespace {

// Checks both the count and the held type before reading, so a callback with a missing or
// differently typed argument ends in a `NativeException` instead of a read past the end or a
// `std::bad_variant_access`.
template <class T>
T ArgumentAt(const NativeArguments& arguments, size_t index) {
    if (index >= arguments.size() || !std::holds_alternative<T>(arguments[index])) {
        throw NativeException("A callback came with arguments of the wrong kind");
    }
    return std::get<T>(arguments[index]);
}

void Post(const std::function<void()>& action) {
    if (action) Utilities::ThreadDispatcher::RunOnMainThread(action);
}

}  // namespace

AndroidNativeViewsBridge::AlertViewCallback::AlertViewCallback(std::function<void(int)> handler)
    : alertHandler(std::make_shared<const std::function<void(int)>>(std::move(handler))) {
    // The lambda holds the handler by shared pointer and does not capture `this`, so the proxy
    // still works after the callback object is moved or destroyed.
    _proxy = MakeNativeObject(
        [handler = alertHandler](const std::string& method, const NativeArguments& arguments) -> NativeValue {
            if (method != "onButtonTapped") throw NativeException("AlertViewCallback has no method " + method);
            if (*handler) (*handler)(ArgumentAt<int>(arguments, 0));
            return {};
        });
}

AndroidNativeViewsBridge::AndroidNativeViewsBridge(NativeHandle activity)
    : _currentActivity(std::move(activity)), _nativeViewsInstance(CurrentHost().Bridge().New(CLASS_NAME)) {}

void AndroidNativeViewsBridge::ShowAlertView(const std::string& title, const std::string& message,
                                             const std::string& yesText, const std::string& noText,
                                             const AlertViewCallback& callback) {
    // The constructor keeps whatever `New` gives; a missing instance shows up here, at the first
    // use.
    if (!_nativeViewsInstance) throw NativeException(std::string(CLASS_NAME) + " is missing");
    _nativeViewsInstance->Call("showAlertView", {_currentActivity, title, message, yesText, noText, callback.Proxy()});
}

void AndroidNativeViewsBridge::RedirectToSettings() {
    NativeBridge& bridge = CurrentHost().Bridge();
    if (!_currentActivity) throw NativeException("There is no current activity");
    const NativeValue packageName = _currentActivity->Call("getPackageName");
    // Gives "package:" followed by the package name, the form of data that this settings action
    // expects; the empty third argument is the fragment.
    const NativeValue uri = bridge.CallStatic("android.net.Uri", "fromParts", {"package", packageName, {}});
    const NativeHandle intent =
        bridge.New("android.content.Intent", {"android.settings.APPLICATION_DETAILS_SETTINGS", uri});
    if (!intent) throw NativeException("The settings intent could not be made");
    intent->Call("addCategory", {"android.intent.category.DEFAULT"});
    intent->Call("setFlags", {0x10000000});
    _currentActivity->Call("startActivity", {intent});
}

AndroidPermissionsBridge::AndroidPermissionCallback::AndroidPermissionCallback(Handler onGranted, Handler onDenied,
                                                                               Handler onDeniedAndDontAskAgain) {
    // Empty handlers are left out of the lists, so the proxy can call all it finds without a
    // check, and an empty list means that no handler was given.
    if (onGranted) _handlers->granted.push_back(std::move(onGranted));
    if (onDenied) _handlers->denied.push_back(std::move(onDenied));
    if (onDeniedAndDontAskAgain) _handlers->deniedForGood.push_back(std::move(onDeniedAndDontAskAgain));
    _proxy = MakeNativeObject(
        [handlers = _handlers](const std::string& method, const NativeArguments& arguments) -> NativeValue {
            // Read before the method is looked at, so each of the three callbacks has to bring the
            // permission's name as its first argument.
            const auto name = ArgumentAt<std::string>(arguments, 0);
            const bool forGood = method == "OnPermissionDeniedAndDontAskAgain";
            const std::vector<Handler>* called = method == "OnPermissionGranted"  ? &handlers->granted
                                                 : method == "OnPermissionDenied" ? &handlers->denied
                                                 : forGood                        ? &handlers->deniedForGood
                                                                                  : nullptr;
            if (!called) throw NativeException("IPermissionRequestResult2 has no method " + method);
            // A denial for good goes to the plain denial handlers when it has none of its own, so
            // the requester still gets an answer.
            if (forGood && called->empty()) called = &handlers->denied;
            for (const auto& handler : *called) handler(name);
            return {};
        });
}

// Goes through the proxy, so a call from C++ takes the same path as one from the platform.
void AndroidPermissionsBridge::AndroidPermissionCallback::OnPermissionGranted(const std::string& name) {
    _proxy->Call("OnPermissionGranted", {name});
}
void AndroidPermissionsBridge::AndroidPermissionCallback::OnPermissionDenied(const std::string& name) {
    _proxy->Call("OnPermissionDenied", {name});
}
void AndroidPermissionsBridge::AndroidPermissionCallback::OnPermissionDeniedAndDontAskAgain(const std::string& name) {
    _proxy->Call("OnPermissionDeniedAndDontAskAgain", {name});
}

AndroidPermissionsBridge::AndroidPermissionsBridge(NativeHandle activity)
    : _currentActivity(std::move(activity)), _permissionsInstance(CurrentHost().Bridge().New(CLASS_NAME)) {}

bool AndroidPermissionsBridge::IsPermissionGranted(const std::string& permissionName) {
    if (!_permissionsInstance) throw NativeException(std::string(CLASS_NAME) + " is missing");
    const NativeValue granted = _permissionsInstance->Call("IsPermissionGranted", {_currentActivity, permissionName});
    // An answer that is no bool counts as not granted.
    const auto* answer = std::get_if<bool>(&granted);
    return answer && *answer;
}

void AndroidPermissionsBridge::RequestPermission(const std::string& permissionName,
                                                 std::shared_ptr<AndroidPermissionCallback> callback) {
    RequestPermission(std::vector<std::string>{permissionName}, std::move(callback));
}

void AndroidPermissionsBridge::RequestPermission(const std::vector<std::string>& permissionNames,
                                                 std::shared_ptr<AndroidPermissionCallback> callback) {
    if (!_permissionsInstance) throw NativeException(std::string(CLASS_NAME) + " is missing");
    // `callback` is read here and must not be null. It is not kept: the proxy carries its handlers
    // by itself.
    _permissionsInstance->Call("RequestPermissionAsync", {_currentActivity, permissionNames, callback->Proxy()});
}

Ref<NativeBridgeAndroid>& NativeBridgeAndroid::Instance() {
    return EngineLocal<Ref<NativeBridgeAndroid>>();
}

void NativeBridgeAndroid::Awake() {
    // The first to wake stays the instance; a later one returns without `Init` and so makes no
    // bridges.
    if (Instance()) return;
    Instance() = this;
    Init();
}

void NativeBridgeAndroid::Init() {
    // Comes first, because both bridges take the handle when they are made.
    FetchCurrentActivity();
    androidPermissionsBridge = std::make_unique<AndroidPermissionsBridge>(_currentActivity);
    androidNativeViewsBridge = std::make_unique<AndroidNativeViewsBridge>(_currentActivity);
}

void NativeBridgeAndroid::FetchCurrentActivity() {
    _currentActivity = CurrentHost().Bridge().CurrentActivity();
}

void DialogViewBridge::ShowDialog(const std::string& title, const std::string& message, const std::string& yesText,
                                  const std::string& noText, std::function<void()> yesAction,
                                  std::function<void()> noAction) {
    _title = title;
    _message = message;
    _yesText = yesText;
    _noText = noText;
    _actions->yes = std::move(yesAction);
    _actions->no = std::move(noAction);
    // The callback gets only a weak pointer, so it does not keep the actions alive: a tap that
    // comes after they are released does nothing. While one runs, `live` holds them.
    _callback = std::make_shared<AndroidNativeViewsBridge::AlertViewCallback>(
        [actions = std::weak_ptr<const Actions>(_actions)](int index) {
            if (const auto live = actions.lock()) OnAndroidSettingsDialogClosed(*live, index);
        });
    NativeBridgeAndroid::Instance()->androidNativeViewsBridge->ShowAlertView(_title, _message, _yesText, _noText,
                                                                             *_callback);
}

void DialogViewBridge::OnAndroidSettingsDialogClosed(const Actions& actions, int buttonIndex) {
    // The copy is needed because a nested `ShowDialog` assigns to the very member being run. Index
    // -1 is yes; any other, such as -2, is no.
    const std::function<void()> action = buttonIndex == -1 ? actions.yes : actions.no;  // it may show another dialog
    if (action) action();
}

void DialogViewBridge::OpenSettings() {
    NativeBridgeAndroid::Instance()->androidNativeViewsBridge->RedirectToSettings();
}

void PermissionsBridge::CheckCameraPermissions(std::function<void()> onSuccess, std::function<void()> onFailed,
                                               std::function<void()>) {
    const bool granted = NativeBridgeAndroid::Instance()->androidPermissionsBridge->IsPermissionGranted(
        AndroidPermissionsBridge::CAMERA_PERMISSION);
    // The answer is known at once, so the chosen action runs before this method returns, unlike in
    // `RequestCameraPermission`, where it is posted.
    const auto& action = granted ? onSuccess : onFailed;
    if (action) action();
}

// The answer comes through `_callback`, and the action it picks is posted to the main thread.
// Without a third action a null handler is passed, which leaves that list empty, so a denial for
// good runs `onDenied`.
void PermissionsBridge::RequestCameraPermission(std::function<void()> onGranted, std::function<void()> onDenied,
                                                std::function<void()> onDeniedDontAskAgain) {
    _onPermissionGranted = std::move(onGranted);
    _onPermissionDenied = std::move(onDenied);
    _onPermissionDeniedDontAskAgain = std::move(onDeniedDontAskAgain);
    // The kept actions are copied into the handlers: a later request replaces the members while an answer to this
    // one may still be on its way on another thread.
    _callback = std::make_shared<AndroidPermissionsBridge::AndroidPermissionCallback>(
        [granted = _onPermissionGranted](const std::string&) { Post(granted); },
        [denied = _onPermissionDenied](const std::string&) { Post(denied); },
        _onPermissionDeniedDontAskAgain
            ? AndroidPermissionsBridge::AndroidPermissionCallback::Handler(
                  [forGood = _onPermissionDeniedDontAskAgain](const std::string&) { Post(forGood); })
            : nullptr);
    NativeBridgeAndroid::Instance()->androidPermissionsBridge->RequestPermission(
        AndroidPermissionsBridge::CAMERA_PERMISSION, _callback);
}

Ref<NativeBridgeIOS>& NativeBridgeIOS::Instance() {
    return EngineLocal<Ref<NativeBridgeIOS>>();
}

void NativeBridgeIOS::Awake() {
    if (!Instance()) Instance() = this;
}

void NativeBridgeIOS::CheckForCameraPermission(std::function<void()> onSuccess, std::function<void()> onFailed) {
    _onCameraPermissionExist = std::move(onSuccess);
    _onCameraPermissionDoensntExist = std::move(onFailed);
}

void NativeBridgeIOS::IosShowDialog(const std::string&, const std::string&, const std::string&, const std::string&,
                                    std::function<void()> onYes, std::function<void()> onNo) {
    _OnDialogPresedYes = std::move(onYes);
    _OnDialogPresedNo = std::move(onNo);
}

// The result tells whether the method is known, not whether an action ran: a known message without
// a kept action still gives true.
bool NativeBridgeIOS::OnMessage(const std::string& method, const std::string& text) {
    if (method == "OnCameraPermissionChecked") {
        // Exactly "true" counts as granted; any other text, also "True" or an empty one, takes the
        // other action.
        const auto& action = text == "true" ? _onCameraPermissionExist : _onCameraPermissionDoensntExist;
        if (action) action();
        return true;
    }
    if (method == "OnDialogViewClosed") {
        // Here "0" is yes, unlike the -1 of the Android dialog.
        const auto& action = text == "0" ? _OnDialogPresedYes : _OnDialogPresedNo;
        if (action) action();
        return true;
    }
    return false;
}

}  // namespace KIVO::Core::Native
