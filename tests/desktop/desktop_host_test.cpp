/*
 * Tests the desktop host on an SDL window, where it plays an Android phone. Raw SDL events go in
 * through Take and come out of TakeEvents as the engine's own events, in the same order. The shape
 * of the window decides how the device is held until the app sets a rotation itself. Camera access
 * and the opening of addresses are tested without depending on the machine's camera or browser.
 */
#include "desktop/desktop_host.h"

#include <cstdlib>

#include <SDL.h>
#include <gmock/gmock.h>

#include "base/log.h"
#include "support/process/temp_folder.h"

namespace KIVO::Desktop {
namespace {

/// A window that nobody sees (the tests run with SDL's offscreen driver) and the host on it.
class DesktopHostTest : public testing::Test {
protected:
    std::vector<HostEvent> Events() { return host.TakeEvents(); }

    // Declared before the host, which takes it in its constructor: members are made in this order
    // and destroyed in reverse, so the window outlives its user.
    DesktopWindow window{"Kivo Catalog", ProfileOf(DeviceShape::Phone).portraitSize};
    DesktopHost host{window, DeviceShape::Phone, "he_IL"};
};

TEST_F(DesktopHostTest, PlaysAnAndroidDeviceOnADevelopersMachine) {
    EXPECT_EQ(host.RunningPlatform(), Platform::Android);
    EXPECT_TRUE(host.IsDevelopmentHost());
    EXPECT_GT(host.System().processorCount, 0);
    const NativeValue locale = host.Bridge().CallStatic("java.util.Locale", "getDefault", {});
    EXPECT_EQ(std::get<std::string>(std::get<NativeHandle>(locale)->Call("getCountry")), "IL");
}

TEST_F(DesktopHostTest, ResizingTheWindowTurnsTheDevice) {
    ScreenInfo screen = host.Screen();
    EXPECT_EQ(screen.Size(), Vec2(432, 936));
    EXPECT_EQ(screen.orientation, ScreenOrientation::Portrait);
    // The same two sides swapped: the window is now wider than it is high, which reads as a device
    // turned on its side.
    window.SetSize({936, 432});
    screen = host.Screen();
    EXPECT_EQ(screen.orientation, ScreenOrientation::LandscapeLeft);
    EXPECT_EQ(screen.safeArea, Rect(0, 0, 936, 432));

    host.SetRotation({.orientation = ScreenOrientation::Portrait});  // the app locks it upright again
    EXPECT_EQ(host.Screen().orientation, ScreenOrientation::Portrait);
}

TEST_F(DesktopHostTest, TheMouseIsAFingerFromTheLowerLeftAndEscapeTheBackKey) {
    // Zeroed first, so that the fields the test does not fill have a known value.
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    // SDL_Event is a union, so assigning the button part also overwrites the type, which is why
    // the type is given again here.
    press.button = {.type = SDL_MOUSEBUTTONDOWN, .button = SDL_BUTTON_LEFT, .x = 100, .y = 36};
    host.Take(press);
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    host.Take(key);
    SDL_Event close{};
    close.type = SDL_QUIT;
    host.Take(close);

    const std::vector<HostEvent> events = Events();
    ASSERT_EQ(events.size(), 3u);
    const auto& touch = std::get<TouchEvent>(events[0]);
    EXPECT_EQ(touch.phase, TouchPhase::Began);
    // SDL counts y from the top and the host from the bottom, so 36 in a window 936 high becomes
    // 936 - 36 = 900.
    EXPECT_EQ(touch.position, Vec2(100, 900));
    EXPECT_EQ(std::get<KeyEvent>(events[1]).key, Key::Escape);
    EXPECT_TRUE(std::holds_alternative<QuitEvent>(events[2]));
}

TEST_F(DesktopHostTest, TheCameraPermissionFollowsWhetherACameraCanBeOpened) {
    host.cameraAvailable = [] { return false; };
    EXPECT_FALSE(host.HasPermission(CAMERA_PERMISSION_NAME));
    // The function is asked anew at each question, so a camera that is plugged in later is noticed
    // without a new host.
    host.cameraAvailable = [] { return true; };
    EXPECT_TRUE(host.HasPermission(CAMERA_PERMISSION_NAME));
}

TEST_F(DesktopHostTest, WithoutABrowserTheWarningNamesTheAddressButNotItsQueryOrFragment) {
    // A machine where no browser opener can be found.
    const Testing::TempFolder empty;
    // Copied, because the pointer from getenv may not outlast the setenv below.
    const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", empty.Path().c_str(), 1);
    LogCapture log;
    host.OpenUrl("https://accounts.example/upgrade?code_challenge=plain-verifier-text&x=1#one-time-token");
    // Put back before the check, so that a failure cannot leave the rest of the process without
    // its PATH.
    setenv("PATH", path.c_str(), 1);
    // The address is cut at the "?", as a query or fragment can carry codes and tokens that do not
    // belong in a log.
    EXPECT_THAT(log.Texts(LogLevel::Warning),
                testing::ElementsAre("No browser could be started for https://accounts.example/upgrade"));
}

}  // namespace
}  // namespace KIVO::Desktop
