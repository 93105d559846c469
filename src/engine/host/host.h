#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/host/host_event.h"
#include "engine/host/native_bridge.h"
#include "engine/math.h"

namespace KIVO {

enum class Platform { Android, IPhone, TvOS, WindowsEditor, MacEditor, MacPlayer, WindowsStore, Other };
enum class ScreenOrientation { Unknown, Portrait, PortraitUpsideDown, LandscapeLeft, LandscapeRight, AutoRotation };
enum class Reachability { NotReachable, ViaCarrier, ViaLocalNetwork };
enum class OnScreenKeyboard { Hidden, Text, NumberPad };

inline constexpr const char* CAMERA_PERMISSION_NAME = "android.permission.CAMERA";

struct ScreenInfo {
    int width = 0, height = 0;  ///< pixels
    float dpi = 0;
    ScreenOrientation orientation = ScreenOrientation::Portrait;  ///< as it stands: never `AutoRotation`
    Rect safeArea;                                                ///< pixels

    Vec2 Size() const { return {width, height}; }
};

/// How the app wants the screen to turn.
struct RotationSettings {
    ScreenOrientation orientation = ScreenOrientation::AutoRotation;
    bool toPortrait = true, toPortraitUpsideDown = true, toLandscapeLeft = true, toLandscapeRight = true;

    bool operator==(const RotationSettings&) const = default;
};

struct SystemInfo {
    int memoryMegabytes = 0;
    int processorCount = 0;
    int processorMegahertz = 0;
    std::string deviceModel;
    std::string operatingSystem;
};

/// The platform's protected storage for secrets.
class SecureStore {
public:
    virtual ~SecureStore() = default;
    virtual std::optional<std::string> Get(const std::string& key) = 0;
    virtual void Set(const std::string& key, const std::string& secret) = 0;
    virtual void Delete(const std::string& key) = 0;
};

/// Everything that a device supplies. All but `Post` is for the main thread.
class Host {
public:
    virtual ~Host() = default;

    virtual Platform RunningPlatform() const = 0;
    /// True on a developer's machine (the editor) and false on a device.
    virtual bool IsDevelopmentHost() const = 0;
    virtual SystemInfo System() const = 0;
    virtual Reachability NetworkReachability() const = 0;

    virtual ScreenInfo Screen() const = 0;
    const RotationSettings& Rotation() const { return _rotation; }
    virtual void SetRotation(const RotationSettings& rotation) { _rotation = rotation; }
    virtual void ShowKeyboard(OnScreenKeyboard keyboard) = 0;

    virtual bool HasPermission(const std::string& permission) = 0;
    /// Asks the user. The answer shows in a later `HasPermission`.
    virtual void RequestPermission(const std::string& permission) = 0;

    /// Hands the address to the system's browser or mail program. Only addresses that `IsOpenableAddress` accepts
    /// are opened; a host logs and drops any other.
    virtual void OpenUrl(const std::string& url) = 0;
    /// An http or https address with a host, or a mailto address with a recipient. Links come from downloaded texts
    /// and pages: handed to the system's opener, a file: or custom-scheme address would start whatever program the
    /// system ties to it, so no other address leaves the app.
    static bool IsOpenableAddress(std::string_view url);
    /// The address as a log may show it: scheme, host and path. Its query and fragment can carry what is nobody
    /// else's to read, such as a one-time token or a plain PKCE challenge, which is the verifier itself.
    static std::string AddressForLog(std::string_view url);
    virtual SecureStore& Secrets() = 0;
    virtual NativeBridge& Bridge() = 0;

    /// Queues an event for the next frame. Safe on any thread.
    void Post(HostEvent event);
    /// What has happened since the last call, in order.
    std::vector<HostEvent> TakeEvents();

protected:
    /// Called at the start of a frame, to `Post` what the device has to report.
    virtual void Poll() {}

private:
    RotationSettings _rotation;
    std::mutex _eventsMutex;
    std::vector<HostEvent> _events;
};

/// The host of the running engine.
Host& CurrentHost();

}  // namespace KIVO
