/*
 * Deactivates or destroys its own object on waking, depending on `mode`.
 */
#include "app/widgets/debug_only.h"

#include "engine/scene/scene_object.h"

namespace KIVO::App {

void DebugOnly::Awake() {
    if (mode == DEBUG_CLEANUP_MODE::DESTROY) {
        Destroy(Object());
    } else {
        Object().SetActive(false);
    }
}

}  // namespace KIVO::App
