/*
 * Lists a light for the renderer while it is enabled; `LiveList` keeps `_place` current, so
 * `OnDisable` can remove it directly.
 */
#include "engine/render/light.h"

#include "engine/engine_local.h"
#include "engine/render/live_list.h"

namespace KIVO {

void Light::OnEnable() {
    LiveList<Light>::Current().Add(*this, _place);
}

void Light::OnDisable() {
    LiveList<Light>::Current().Remove(_place);
}

AmbientLight& AmbientLight::Current() {
    return EngineLocal<AmbientLight>();
}

}  // namespace KIVO
