/*
 * Starts the program, runs its frame loop and turns failures into an exit code. `Run` reads the
 * settings and finds the scene, then creates the window, the host, the engine and the renderer,
 * each building on earlier ones. Services are installed next and the scene is built last, before
 * the first step. All of these are locals of `Run`, so they go away in reverse order when it
 * returns or throws, and `RunApp` reports what was thrown.
 */
#include "boot/app.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include <fmt/format.h>

#include "base/files.h"
#include "base/log.h"
#include "base/paths.h"
#include "boot/scene_registry.h"
#include "boot/settings_file.h"
#include "desktop/desktop_host.h"
#include "engine/engine.h"
#include "engine/render/renderer.h"

namespace KIVO::Boot {
namespace {

using Clock = std::chrono::steady_clock;
constexpr float LONGEST_FRAME = 0.1f;  // seconds; a longer pause is not made up for in one step

/// Ends the start with one line.
class StartFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The keys are declared before the file is read, each tied to the field that takes its value. A
// file named in the options is always read, while a missing packaged file is skipped and the
// defaults stand.
ProgramSettings ReadSettings(const AppOptions& options) {
    ProgramSettings settings;
    SettingsFile file;
    file.Declare("scene", settings.scene, "the scene to start with");
    file.Declare("targetFrameRate", settings.targetFrameRate, "frames a second");
    settings.services.Declare(file);
    std::filesystem::path path = options.settingsFile;
    if (path.empty()) path = PackagedDataFolder() / "settings.json";
    if (!options.settingsFile.empty() || std::filesystem::exists(path)) file.Read(path);
    return settings;
}

void SaveScreenshot(const Renderer& renderer, const std::filesystem::path& path) {
    // A bare name such as "shot.png" has no parent folder to create.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    WriteFileAtomically(path, renderer.ReadPixels().EncodePng());
    Log::Info("Saved the screen to " + path.string());
}

int Run(const AppOptions& options) {
    ProgramSettings settings = ReadSettings(options);
    if (const char* camera = std::getenv("KIVO_CAMERA"); camera && *camera) settings.services.camera = camera;
    if (!options.camera.empty()) settings.services.camera = options.camera;
    const std::string sceneName = options.scene.empty() ? settings.scene : options.scene;
    const SceneRegistry scenes = ProgramScenes();
    // Points into `scenes`, so the registry has to be a local that outlives it. The lookup comes
    // before the window, so a wrong name ends the start without opening one.
    const SceneEntry* scene = scenes.Find(sceneName);
    if (!scene) throw StartFailure("There is no scene \"" + sceneName + "\"");

    const Desktop::DeviceProfile profile = Desktop::ProfileOf(options.device);
    Desktop::DesktopWindow window("Kivo Catalog", profile.portraitSize);
    Desktop::DesktopHost host(window, options.device, options.locale);
    // The camera may be used when it can be opened: a webcam when the system has one, the others always.
    if (!settings.services.camera.starts_with("webcam")) host.cameraAvailable = [] { return true; };
    // Absolute, since the app makes file addresses of its cached files from it.
    Engine engine(host,
                  {std::filesystem::absolute(options.dataFolder.empty() ? DefaultDataFolder() : options.dataFolder)});
    engine.frameRate.targetFrameRate = settings.targetFrameRate;
    Renderer renderer(window);
    InstallServices(settings.services);
    scene->build();

    // An explicit count wins. Otherwise a screenshot alone ends the run after 2 frames, and -1
    // runs until the engine asks to quit.
    const int frames = options.frames.value_or(options.screenshot.empty() ? -1 : 2);
    auto last = Clock::now();
    for (int frame = 0; frames < 0 || frame < frames; ++frame) {
        const auto now = Clock::now();
        const float seconds = std::min(std::chrono::duration<float>(now - last).count(), LONGEST_FRAME);
        last = now;
        // The first frame has no earlier one to measure from, so it takes the nominal step, 1/60 s
        // at a rate of 60. The `max` avoids a division by zero when the rate is 0.
        engine.Step(frame == 0 ? 1.0f / static_cast<float>(std::max(settings.targetFrameRate, 1)) : seconds);
        if (engine.QuitRequested()) break;
        // The wait counts from the start of the frame, so work is part of it: at 50 frames a
        // second, a frame that took 12 ms sleeps for 8 more. A rate of 0 or less means no wait.
        if (engine.frameRate.targetFrameRate > 0) {
            std::this_thread::sleep_until(now + std::chrono::duration<double>(1.0 / engine.frameRate.targetFrameRate));
        }
    }
    // A quit only leaves the loop, so the screenshot is saved in that case too.
    if (!options.screenshot.empty()) SaveScreenshot(renderer, options.screenshot);
    return 0;
}

}  // namespace

std::filesystem::path DefaultDataFolder() {
    // An empty variable counts as unset. Without HOME the folder is relative to the working
    // directory.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && *dataHome) return std::filesystem::path(dataHome) / "kivo-catalog";
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local" / "share" / "kivo-catalog";
}

int RunApp(const AppOptions& options) {
    // The general handler has to stay last: placed earlier, it would also catch `StartFailure` and
    // report it as a failure of the program.
    try {
        return Run(options);
    } catch (const StartFailure& failure) {
        fmt::print(stderr, "kivo-catalog: {}\n", failure.what());
    } catch (const SettingsError& failure) {
        fmt::print(stderr, "kivo-catalog: {}\n", failure.what());
    } catch (const GraphicsUnavailable& failure) {
        fmt::print(stderr, "kivo-catalog: {}\n", failure.what());
    } catch (const std::exception& failure) {
        fmt::print(stderr, "kivo-catalog: the program failed: {}\n", failure.what());
    }
    return 1;
}

}  // namespace KIVO::Boot
