#pragma once

#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "engine/host/native_bridge.h"

namespace KIVO::Desktop {

/// What the bridge asks of the desktop.
struct BridgeServices {
    /// Shows a two-button alert and waits: true for the yes button.
    std::function<bool(const std::string& title, const std::string& message, const std::string& yes,
                       const std::string& no)>
        alert;
    std::function<void(const std::string& url)> openUrl;
    std::function<bool(const std::string& permission)> hasPermission;
};

/// The device's classes, as far as the app calls them: `java.util.Locale` from the environment and ICU, the alert
/// and permission plugins, `android.net.Uri` and `android.content.Intent`. Callbacks into the app run in a later
/// frame, from `RunCallbacks`, as they would on a device.
class DesktopBridge final : public NativeBridge {
public:
    static constexpr const char* PACKAGE_NAME = "com.kivo.catalog";
    static constexpr const char* ALERT_PLUGIN = "com.kivo.veltrix.nativeviews.NativeViewsManager";
    static constexpr const char* PERMISSION_PLUGIN = "com.kivo.veltrix.runtimepermissions.MivexAndroidPermissions";

    /// `locale` as language, "_" and country, such as de_DE.
    DesktopBridge(std::string locale, BridgeServices services);

    /// Language and country of LC_ALL, LC_MESSAGES or LANG, in that order; en_US where none names one.
    static std::string LocaleFromEnvironment();
    /// The name of a locale in the language of `inLocale` ("de_DE"), or in its own: "Deutsch (Deutschland)".
    static std::string DisplayName(const std::string& language, const std::string& country,
                                   const std::string& variant = "", const std::string& inLocale = "");

    NativeHandle CurrentActivity() override { return _activity; }
    NativeHandle New(const std::string& className, const NativeArguments& arguments) override;
    NativeValue CallStatic(const std::string& className, const std::string& method,
                           const NativeArguments& arguments) override;

    /// Runs the callbacks that are due, on the calling thread. Safe on any thread.
    void RunCallbacks();

private:
    NativeHandle Locale(const std::string& language, const std::string& country, const std::string& variant = "");
    NativeHandle Intent(const std::string& action, const NativeHandle& uri);
    NativeValue CallPlugin(const std::string& className, const std::string& method, const NativeArguments& arguments);
    void Later(std::function<void()> callback);

    std::string _locale;
    BridgeServices _services;
    NativeHandle _activity;
    std::mutex _mutex;
    std::vector<std::function<void()>> _callbacks;
};

}  // namespace KIVO::Desktop
