#pragma once

#include <functional>
#include <string>

#include "desktop/desktop_bridge.h"
#include "desktop/desktop_window.h"
#include "desktop/device_shape.h"
#include "desktop/keyring_store.h"
#include "desktop/pointer_translator.h"
#include "engine/host/host.h"

union SDL_Event;

namespace KIVO::Desktop {

/// The host on a Linux desktop. It plays an Android phone or tablet on a developer's machine: the mouse is a finger,
/// the wheel a pinch, Escape the back key, and a window wider than tall is the device turned on its side.
class DesktopHost final : public Host {
public:
    /// `locale` as language, "_" and country; empty for the environment's.
    DesktopHost(DesktopWindow& window, DeviceShape shape, std::string locale = "");

    Platform RunningPlatform() const override { return Platform::Android; }
    bool IsDevelopmentHost() const override { return true; }
    SystemInfo System() const override;
    Reachability NetworkReachability() const override { return Reachability::ViaLocalNetwork; }
    ScreenInfo Screen() const override;
    /// A fixed orientation that the window's shape does not have turns the window.
    void SetRotation(const RotationSettings& rotation) override;
    void ShowKeyboard(OnScreenKeyboard keyboard) override;
    /// The camera permission is held while a camera can be opened; the others always.
    bool HasPermission(const std::string& permission) override;
    void RequestPermission(const std::string&) override {}
    /// In the default browser; only http, https and mailto addresses, any other is logged and dropped.
    void OpenUrl(const std::string& url) override;
    SecureStore& Secrets() override { return _secrets; }
    NativeBridge& Bridge() override { return _bridge; }

    /// Whether a camera can be opened now. By default, whether a video device is there to open; the camera's module
    /// puts its own test here.
    std::function<bool()> cameraAvailable;

    /// Takes one event of the window's: for `Poll`, and for tests that make their own.
    void Take(const SDL_Event& event);

private:
    void Poll() override;
    Vec2 ToScreen(int x, int y) const;

    DesktopWindow& _window;
    DeviceProfile _profile;
    PointerTranslator _pointer;
    KeyringStore _secrets;
    DesktopBridge _bridge;
};

}  // namespace KIVO::Desktop
