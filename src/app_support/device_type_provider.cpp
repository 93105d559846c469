/*
 * Derives device facts from the host's reports at each call, helps with folders and part names,
 * and holds the engine's connectivity verdict.
 */
#include "app_support/device_type_provider.h"

#include <cmath>
#include <filesystem>
#include <limits>

#include "base/unicode.h"
#include "engine/engine.h"

namespace KIVO::App {

float DeviceTypeProvider::GetDeviceSize() {
    const ScreenInfo screen = Engine::Current().GetHost().Screen();
    // Infinity passes IsTablet's threshold, so a screen without density counts as a tablet.
    if (screen.dpi <= 0) return std::numeric_limits<float>::infinity();
    // 1080 by 2340 pixels at 400 dpi give 2.7 by 5.85 inches, a diagonal of about 6.4: a phone.
    const float width = float(screen.width) / screen.dpi, height = float(screen.height) / screen.dpi;
    return std::sqrt(width * width + height * height);
}

bool Utils::IsHighEndDevice() {
    const SystemInfo system = Engine::Current().GetHost().System();
    return system.memoryMegabytes >= 3500 && system.processorCount >= 4 && system.processorMegahertz >= 2000;
}

void Utils::EnsureFolderExists(const std::string& folderPath) {
    // Missing parents are made too; a folder that exists is no error.
    std::filesystem::create_directories(folderPath);
}

std::string Utils::GetPartName(const std::string& fullName) {
    static const Regex pattern(R"(m(\d+))");
    // An "m" without digits after it is passed over: "marble_m12" gives "12".
    const auto match = pattern.Find(fullName);
    return match ? match->Group(1) : "";
}

namespace {

struct Connectivity {
    bool connected = true;
};

}  // namespace

bool NetworkMonitor::HasNetworkConnection() {
    return EngineLocal<Connectivity>().connected;
}

void NetworkMonitor::SetHasNetworkConnection(bool connected) {
    EngineLocal<Connectivity>().connected = connected;
}

}  // namespace KIVO::App
