#pragma once

#include <string>

namespace KIVO::Core {

/// What the build says of the app. A test may change it for the running engine.
struct AppInfo {
    /// The app's version text, as the build sets it ("1.0.0").
    std::string version;

    AppInfo();
    /// The running engine's.
    static AppInfo& Current();
};

}  // namespace KIVO::Core
