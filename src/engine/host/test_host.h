#pragma once

#include <functional>
#include <map>
#include <set>

#include "engine/host/host.h"
#include "engine/host/memory_secure_store.h"

namespace KIVO {

/// A bridge that writes down every call and answers from a table.
class ScriptedBridge final : public NativeBridge {
public:
    struct Invocation {
        std::string name;  ///< "class.method"; a constructor is "class.new"
        NativeArguments arguments;
    };

    /// Answers `java.util.Locale` for `deviceLocale`.
    ScriptedBridge();

    NativeHandle CurrentActivity() override { return ObjectOf("android.app.Activity"); }
    NativeHandle New(const std::string& className, const NativeArguments& arguments) override;
    NativeValue CallStatic(const std::string& className, const std::string& method,
                           const NativeArguments& arguments) override;

    /// An object whose calls go to this bridge under that class name.
    NativeHandle ObjectOf(std::string className);

    std::string deviceLocale = "en_US";
    /// By `Invocation::name`. Any other call yields null, and any other constructor an `ObjectOf` its class.
    std::map<std::string, std::function<NativeValue(const NativeArguments&)>> answers;
    std::vector<Invocation> calls;
};

/// A host without a device, for tests and tools: whatever a device would tell is a field.
class TestHost : public Host {
public:
    TestHost() { SetScreen(540, 1170, 210); }

    /// The orientation follows from the shape, and the safe area is the whole screen.
    void SetScreen(int width, int height, float dpi);
    /// Posts the key going down and up again.
    void PressKey(Key key);

    Platform RunningPlatform() const override { return platform; }
    bool IsDevelopmentHost() const override { return developmentHost; }
    SystemInfo System() const override { return system; }
    Reachability NetworkReachability() const override { return reachability; }
    ScreenInfo Screen() const override { return screen; }
    void ShowKeyboard(OnScreenKeyboard shown) override { keyboard = shown; }
    bool HasPermission(const std::string& permission) override { return permissions.contains(permission); }
    void RequestPermission(const std::string& permission) override { permissionRequests.push_back(permission); }
    /// Records the address. With `browserMissing` it also warns as a machine without a browser does; the test plays
    /// the browser all the same.
    void OpenUrl(const std::string& url) override;
    SecureStore& Secrets() override { return secureStore; }
    NativeBridge& Bridge() override { return bridge; }

    Platform platform = Platform::Android;
    bool developmentHost = false;
    SystemInfo system{8192, 8, 2400, "Test device", "Test system"};
    Reachability reachability = Reachability::ViaLocalNetwork;
    ScreenInfo screen;
    OnScreenKeyboard keyboard = OnScreenKeyboard::Hidden;
    std::set<std::string> permissions{CAMERA_PERMISSION_NAME};
    std::vector<std::string> permissionRequests;
    std::vector<std::string> openedUrls;
    bool browserMissing = false;
    MemorySecureStore secureStore;
    ScriptedBridge bridge;
};

}  // namespace KIVO
