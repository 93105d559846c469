#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "boot/service_settings.h"
#include "desktop/device_shape.h"

namespace KIVO::Boot {

/// What the command line asks for. Empty and absent fields take the settings' or the environment's values.
struct AppOptions {
    std::filesystem::path settingsFile;  ///< the packaged default when empty
    std::filesystem::path dataFolder;    ///< $XDG_DATA_HOME/kivo-catalog when empty
    Desktop::DeviceShape device = Desktop::DeviceShape::Phone;
    std::string locale;  ///< language, "_" and country
    std::string scene;
    std::optional<int> frames;         ///< run this many frames, then end
    std::filesystem::path screenshot;  ///< where the last frame is saved as PNG
    std::string camera;                ///< the settings' camera when empty
};

/// The settings that the program itself reads; the services declare theirs beside them.
struct ProgramSettings {
    std::string scene = "bricks";
    int targetFrameRate = 60;
    ServiceSettings services;
};

/// $XDG_DATA_HOME/kivo-catalog, or ~/.local/share/kivo-catalog.
std::filesystem::path DefaultDataFolder();

/// Runs the program and returns its exit code. A start that cannot go on prints one line saying why, and fails.
int RunApp(const AppOptions& options);

}  // namespace KIVO::Boot
