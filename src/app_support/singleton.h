#pragma once

#include <string>
#include <typeinfo>

#include "base/log.h"
#include "engine/engine_local.h"
#include "engine/scene/scene_object.h"

namespace KIVO::App {

/// "KIVO::App::DeviceTypeProvider", for messages.
std::string FullTypeName(const std::type_info& type);

/// The base of a scene component of which the scene holds one: found by type on first use, and again once the one
/// found is gone.
template <class T>
class Singleton : public Component {
public:
    /// Null, with an error line at each call, while the scene has none.
    static T* Instance() {
        Ref<T>& held = EngineLocal<Held>().instance;
        if (!held) held = FindComponent<T>(true);
        if (!held) Log::Error(FullTypeName(typeid(T)) + " instance is not found in the scene.");
        return held.Get();
    }

private:
    struct Held {
        Ref<T> instance;
    };
};

}  // namespace KIVO::App
