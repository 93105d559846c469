#pragma once

#include <functional>

namespace KIVO {
class SceneObject;
}

namespace KIVO::Core {

class ResourcesManager;

/// Builds the library's object as a scene holds it: the packaged settings on a `ResourcesManager`, the
/// `LocalizationManager`, the main-thread dispatcher and `KivoRoot`, which then wake by their priorities.
/// `adjust` may change the settings before the root wakes (addresses of the services, for instance).
SceneObject& BuildKivoRootObject(const std::function<void(ResourcesManager&)>& adjust = {});

}  // namespace KIVO::Core
