/*
 * Connects the engine's host interface to SDL and Linux. `Poll` empties SDL's event queue through
 * `Take`, which sends mouse input to the pointer translator and posts keys, text, focus and pause
 * as engine events; it then advances the translator and runs the bridge's callbacks. The bridge's
 * services lead back into this object for addresses and permissions. Window coordinates pass
 * through `ToScreen` on their way to the pointer, since SDL's units and vertical direction differ
 * from the engine's.
 */
#include "desktop/desktop_host.h"

#include <filesystem>
#include <fstream>
#include <thread>

#include <SDL.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>

#include "base/log.h"

// POSIX leaves it to the program to declare this; `posix_spawnp` needs it to give the browser our
// environment.
extern char** environ;

namespace KIVO::Desktop {
namespace {

// Keys without an entry give nothing, and `Take` then posts no key event for them.
std::optional<Key> KeyOf(SDL_Keycode code) {
    switch (code) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK: return Key::Escape;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: return Key::Return;
        case SDLK_BACKSPACE: return Key::Backspace;
        case SDLK_DELETE: return Key::Delete;
        case SDLK_SPACE: return Key::Space;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_HOME: return Key::Home;
        case SDLK_END: return Key::End;
        case SDLK_PAGEUP: return Key::PageUp;
        case SDLK_PAGEDOWN: return Key::PageDown;
        case SDLK_a: return Key::A;
        case SDLK_c: return Key::C;
        case SDLK_d: return Key::D;
        case SDLK_e: return Key::E;
        case SDLK_s: return Key::S;
        case SDLK_w: return Key::W;
        default: return std::nullopt;
    }
}

bool AnyVideoDevice() {
    std::error_code error;
    // With the error code, a /dev that cannot be opened gives an empty loop and so false, not an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator("/dev", error)) {
        if (entry.path().filename().string().starts_with("video")) return true;
    }
    return false;
}

// Takes the first matching line and cuts the fraction, so "cpu MHz : 2399.9" gives 2399. The
// result is 0 where the file or the line is absent.
int ProcessorMegahertz() {
    std::ifstream info("/proc/cpuinfo");
    std::string line;
    while (std::getline(info, line)) {
        if (!line.starts_with("cpu MHz")) continue;
        const size_t colon = line.find(':');
        if (colon != std::string::npos) return static_cast<int>(std::strtod(line.c_str() + colon + 1, nullptr));
    }
    return 0;
}

double Seconds() {
    return static_cast<double>(SDL_GetTicks64()) / 1000.0;
}

bool ShowAlert(const std::string& title, const std::string& message, const std::string& yes, const std::string& no) {
    std::vector<SDL_MessageBoxButtonData> buttons;
    // The button ids, 0 for no and 1 for yes, are what `pressed` is compared with below. An empty
    // `no` leaves a single button, and any result other than 1 counts as no.
    if (!no.empty()) buttons.push_back({SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, 0, no.c_str()});
    buttons.push_back({SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, 1, yes.empty() ? "OK" : yes.c_str()});
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION,       nullptr,        title.c_str(), message.c_str(),
                                 static_cast<int>(buttons.size()), buttons.data(), nullptr};
    int pressed = 0;
    if (SDL_ShowMessageBox(&box, &pressed) != 0) {
        Log::Warning(std::string("The alert could not be shown: ") + SDL_GetError());
        return false;
    }
    return pressed == 1;
}

}  // namespace

// The services capture `this` while the object is still being built, which holds as long as the
// bridge's constructor only stores them. `HasPermission` reads `cameraAvailable` at each call, so
// replacing that function later takes effect at once.
DesktopHost::DesktopHost(DesktopWindow& window, DeviceShape shape, std::string locale)
    : cameraAvailable(AnyVideoDevice),
      _window(window),
      _profile(ProfileOf(shape)),
      _pointer(*this),
      _bridge(locale.empty() ? DesktopBridge::LocaleFromEnvironment() : std::move(locale),
              {.alert = ShowAlert,
               .openUrl = [this](const std::string& url) { OpenUrl(url); },
               .hasPermission = [this](const std::string& permission) { return HasPermission(permission); }}) {
    // SDL turns text input on by itself on desktops; it has to stay off until `ShowKeyboard` asks
    // for it.
    SDL_StopTextInput();
}

SystemInfo DesktopHost::System() const {
    utsname name{};
    uname(&name);
    return {SDL_GetSystemRAM(), SDL_GetCPUCount(), ProcessorMegahertz(), "Desktop",
            std::string(name.sysname) + " " + name.release};
}

ScreenInfo DesktopHost::Screen() const {
    const glm::ivec2 size = _window.DrawableSize();
    // Pixels per window unit: a window 800 wide with 1600 pixels gives 2, and the dpi doubles with
    // it. A width of 0 falls back to 1 to avoid the division.
    const float scale = _window.Size().x > 0 ? static_cast<float>(size.x) / static_cast<float>(_window.Size().x) : 1;
    ScreenInfo screen{size.x, size.y, _profile.dpi * scale,
                      size.x > size.y ? ScreenOrientation::LandscapeLeft : ScreenOrientation::Portrait};
    screen.safeArea = Rect::FromCorners(Vec2(0), screen.Size());
    return screen;
}

void DesktopHost::SetRotation(const RotationSettings& rotation) {
    Host::SetRotation(rotation);
    const glm::ivec2 size = _window.Size();
    const bool wide = size.x > size.y;
    const ScreenOrientation wanted = rotation.orientation;
    const bool wantsWide = wanted == ScreenOrientation::LandscapeLeft || wanted == ScreenOrientation::LandscapeRight;
    const bool wantsTall = wanted == ScreenOrientation::Portrait || wanted == ScreenOrientation::PortraitUpsideDown;
    // Swaps the sides, so 400 x 800 becomes 800 x 400 for a landscape request. Orientations
    // outside the four fixed ones set neither flag and leave the window alone.
    if ((wantsWide && !wide) || (wantsTall && wide)) _window.SetSize({size.y, size.x});
}

void DesktopHost::ShowKeyboard(OnScreenKeyboard keyboard) {
    if (keyboard == OnScreenKeyboard::Hidden) {
        SDL_StopTextInput();
    } else {
        SDL_StartTextInput();
    }
}

bool DesktopHost::HasPermission(const std::string& permission) {
    // An empty function counts as no camera; calling it unchecked would throw.
    if (permission == CAMERA_PERMISSION_NAME) return cameraAvailable && cameraAvailable();
    return true;
}

void DesktopHost::OpenUrl(const std::string& url) {
    if (!IsOpenableAddress(url)) {
        Log::Warning("Only web and mail addresses are opened; this one is not: " + AddressForLog(url));
        return;
    }
    // The argument array needs writable text, hence the local copies. The address travels as one
    // argument with no shell between, so characters such as "&" keep their plain meaning.
    std::string program = "xdg-open", address = url;
    char* arguments[] = {program.data(), address.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, "xdg-open", nullptr, nullptr, arguments, environ) != 0) {
        Log::Warning("No browser could be started for " + AddressForLog(url));
        return;
    }
    // A finished child stays a zombie until someone waits for it; a thread of its own does that
    // without holding up the frame.
    std::thread([child] { waitpid(child, nullptr, 0); }).detach();
}

Vec2 DesktopHost::ToScreen(int x, int y) const {
    const glm::ivec2 points = _window.Size(), pixels = _window.DrawableSize();
    const Vec2 scale = points.x > 0 && points.y > 0 ? Vec2(pixels) / Vec2(points) : Vec2(1);
    // Scales to pixels and turns y over, as SDL counts from the top. In a 400 x 300 window with
    // 800 x 600 pixels, (10, 20) becomes (20, 560).
    return {static_cast<float>(x) * scale.x, static_cast<float>(pixels.y) - static_cast<float>(y) * scale.y};
}

void DesktopHost::Take(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT: Post(QuitEvent{}); break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT) _pointer.Pressed(ToScreen(event.button.x, event.button.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) _pointer.Released(ToScreen(event.button.x, event.button.y));
            break;
        case SDL_MOUSEMOTION: {
            _pointer.Moved(ToScreen(event.motion.x, event.motion.y));
            Post(AxisEvent{"Mouse X", static_cast<float>(event.motion.xrel)});
            // Negated for the same reason as in `ToScreen`: SDL's y grows downwards. Both axes
            // carry the raw movement in SDL's units, without the pixel scale.
            Post(AxisEvent{"Mouse Y", static_cast<float>(-event.motion.yrel)});
            break;
        }
        case SDL_MOUSEWHEEL: {
            int x = 0, y = 0;
            // The zoom needs a place, so the mouse's current position is asked for. The time comes
            // from the same clock that `Poll` passes to `Tick`; the two must stay on one clock.
            SDL_GetMouseState(&x, &y);
            _pointer.Wheel(ToScreen(x, y), event.wheel.preciseY, Seconds());
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            if (const std::optional<Key> key = KeyOf(event.key.keysym.sym)) {
                Post(KeyEvent{*key, event.type == SDL_KEYDOWN});
            }
            break;
        case SDL_TEXTINPUT: Post(TextEvent{event.text.text}); break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: Post(FocusEvent{true}); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: Post(FocusEvent{false}); break;
                case SDL_WINDOWEVENT_MINIMIZED: Post(PauseEvent{true}); break;
                case SDL_WINDOWEVENT_RESTORED: Post(PauseEvent{false}); break;
                default: break;
            }
            break;
        default: break;
    }
}

void DesktopHost::Poll() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) Take(event);
    // Runs on every poll, even without events, so the translator can act on time passing alone.
    // The bridge's callbacks come last, after this poll's input has been handled.
    _pointer.Tick(Seconds());
    _bridge.RunCallbacks();
}

}  // namespace KIVO::Desktop
