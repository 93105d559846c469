/*
 * Turns the command line into `AppOptions` and hands them to `RunApp`, whose result is the exit
 * code. Most options are bound straight to the fields they fill; the device shape is parsed as
 * text first and converted afterwards. The scene list in the help text is made from the registry,
 * so it follows the scenes that can be started.
 */
#include <CLI/CLI.hpp>

#include "app/catalog_app.h"
#include "boot/app.h"
#include "boot/scene_registry.h"

// For the leak check of the sanitizer build: the desktop's message-bus library keeps a buffer for the process that
// it never frees.
extern "C" const char* __lsan_default_suppressions() {  // NOLINT
    // LeakSanitizer finds this function by its name, so the name and the C linkage must stay. The
    // rule mutes only leaks whose stack passes through this library.
    return "leak:libdbus-1.so\n";
}

int main(int argc, char** argv) {
    using namespace KIVO;
    Boot::AppOptions options;
    std::string device = "phone";
    std::string scenes;
    const Boot::SceneRegistry registry = Boot::ProgramScenes();
    for (const Boot::SceneEntry& scene : registry.All()) {
        scenes += "\n  " + scene.name + ": " + scene.description;
    }

    CLI::App app(
        "Kivo Catalog: point the camera at a printed catalogue page, and its products build themselves in 3D "
        "on the paper. Runs as a phone or a tablet in a window; the mouse is a finger, the wheel a pinch "
        "and Escape the back key.",
        "kivo-catalog");
    app.add_option("--settings", options.settingsFile,
                   "The JSON file of addresses, keys and secrets to read at start (default: the packaged one). An "
                   "unknown key or a wrong type ends the start.")
        ->check(CLI::ExistingFile);
    app.add_option("--data-dir", options.dataFolder,
                   "Where the app keeps its data (default: $XDG_DATA_HOME/kivo-catalog)");
    app.add_option("--device", device, "The shape of the window: phone or tablet")
        ->check(CLI::IsMember({"phone", "tablet"}));
    app.add_option("--locale", options.locale, "The device's language and country, such as de_DE (default: $LANG)");
    // The parser accepts any name; an unknown one is refused in `RunApp`.
    app.add_option("--scene", options.scene, "The scene to start with:" + scenes);
    app.add_option("--camera", options.camera,
                   std::string("What the page tracker sees: desk (an open demo catalogue on a table; ") +
                       App::DESK_CAMERA_KEYS + "), webcam[:N], video:FILE or folder:DIR");
    // Zero and negative counts are refused here, because `Run` takes a negative count as no limit.
    app.add_option("--frames", options.frames, "Run this many frames, then end")->check(CLI::PositiveNumber);
    app.add_option("--screenshot", options.screenshot,
                   "Save the last frame to this PNG file (after 2 frames unless --frames says otherwise)");
    // Returns from `main` at once for --help or a parse error.
    CLI11_PARSE(app, argc, argv);

    // The dereference relies on the `IsMember` check above: a name added there must also be known
    // to `ParseDeviceShape`.
    options.device = *Desktop::ParseDeviceShape(device);
    return Boot::RunApp(options);
}
