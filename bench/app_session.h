#pragma once

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/lifetime.h"
#include "engine/engine.h"
#include "engine/host/test_host.h"
#include "engine/render/offscreen_surface.h"
#include "engine/render/renderer.h"
#include "vision/cameras/desk_camera.h"

namespace KIVO::Bench {

/// The catalogue app's scene as the program builds it, in this process: the settings file's services, the desk camera
/// over printed pages with the page tracker on its own thread, drawn offscreen, and frames paced at 60 a second on
/// the real clock as the program paces them. Taps go through the host's pointer events.
class AppSession {
public:
    using Clock = std::chrono::steady_clock;

    /// `servicesUrl` is where the settings' services run; their certificate is `certificate`.
    AppSession(const std::filesystem::path& dataFolder, const std::filesystem::path& settingsFile,
               const std::string& servicesUrl, const std::filesystem::path& certificate,
               const std::filesystem::path& pagesFolder);
    ~AppSession();
    AppSession(const AppSession&) = delete;
    AppSession& operator=(const AppSession&) = delete;

    /// One frame, then a sleep until the next is due. While `recording`, adds the frame's main-thread processor time
    /// without the renderer's part to `frameMilliseconds`, and the renderer's part to `renderMilliseconds`.
    void NextFrame();
    /// Frames until the condition holds; throws, naming `what`, after `patience` of real time.
    void FramesUntil(const std::function<bool()>& condition, const std::string& what,
                     std::chrono::seconds patience = std::chrono::seconds(120));
    void FramesUntilShown(std::string_view name);
    /// Taps the middle of the active object of that name, down and up in two frames; throws when there is none.
    void Tap(std::string_view name);
    /// The product whose model is on screen, "" for none.
    std::string ModelShown() const;

    Vision::DeskCamera& Desk() { return *_desk; }

    bool recording = false;
    std::vector<double> frameMilliseconds;
    std::vector<double> renderMilliseconds;

private:
    TestHost _host;
    std::unique_ptr<OffscreenSurface> _surface;
    std::optional<Engine> _engine;
    Lifetime _lifetime;  // owns the handlers that time the renderer
    std::optional<Renderer> _renderer;
    std::shared_ptr<Vision::DeskCamera> _desk;
    Clock::time_point _last;
    double _renderStart = 0, _renderTime = 0;  // milliseconds of thread time
};

}  // namespace KIVO::Bench
