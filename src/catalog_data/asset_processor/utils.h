#pragma once

#include "engine/scene/scene_object.h"

namespace KIVO::AssetProcessor {

struct Utils {
    /// The object's component of that type, added when missing.
    template <class T>
    static T& _GetOrAddComponent(SceneObject& sceneObject) {
        if (T* found = sceneObject.GetComponent<T>()) return *found;
        return sceneObject.AddComponent<T>();
    }
};

}  // namespace KIVO::AssetProcessor
