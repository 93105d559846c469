#pragma once

#include <functional>

namespace KIVO::Core {
class ResourcesManager;
}

namespace KIVO::Boot {

/// The library's root with the windows kit, on a plain screen, and the kit's start button, which opens the login
/// window (or the settings, where the configuration switches the login window off). The scan windows see through the
/// camera that the installed services name.
/// `adjust` changes the settings before the root wakes (the tests point the services at their own server).
void BuildWindowsScene(const std::function<void(Core::ResourcesManager&)>& adjust = {});

}  // namespace KIVO::Boot
