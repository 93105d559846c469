#pragma once

#include "app_support/singleton.h"

namespace KIVO::App {

/// Phone or tablet, by the screen's diagonal; from the current screen at each call.
class DeviceTypeProvider final : public Singleton<DeviceTypeProvider> {
public:
    static constexpr float TABLET_INCHES = 6.9f;

    /// Inches; infinite when the screen reports no density.
    static float GetDeviceSize();
    static bool IsTablet() { return GetDeviceSize() >= TABLET_INCHES; }
};

/// The catalogue app's small device and file helpers.
struct Utils {
    /// At least 3500 MB of memory, 4 processors and 2000 MHz.
    static bool IsHighEndDevice();
    static void EnsureFolderExists(const std::string& folderPath);
    /// The digits after the first "m" that digits follow: "m512_brick" gives 512; "" without.
    static std::string GetPartName(const std::string& fullName);
};

/// The app's connectivity verdict, which the network monitor keeps and others read; true at start.
struct NetworkMonitor {
    static bool HasNetworkConnection();
    static void SetHasNetworkConnection(bool connected);
};

}  // namespace KIVO::App
