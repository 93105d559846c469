#pragma once

#include "engine/scene/scene_object.h"

namespace KIVO::App {

struct Extensions {
    /// The object's component of that type, added when it has none.
    template <class T>
    static T& _GetOrAddComponent(SceneObject& sceneObject) {
        return sceneObject.GetOrAddComponent<T>();
    }
};

/// Small helpers that both the screens and the animations use.
struct Utils {
    /// At least 3500 MB of memory, 4 processors and 2000 MHz, asked of the host in that order.
    static bool IsHighEndDevice();
};

}  // namespace KIVO::App
