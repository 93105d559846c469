#include "app/desk_camera_keys.h"

#include <set>
#include <variant>

#include "engine/input/input.h"
#include "vision/ar/arvo_runtime.h"
#include "vision/cameras/desk_camera.h"

namespace KIVO::App {

void DeskCameraKeys::Update() {
    auto* desk = dynamic_cast<Vision::DeskCamera*>(Vision::ArvoRuntime::Instance().Camera());
    if (!desk) return;
    // The camera keeps the one key map; each key that went down in this frame is offered once.
    const InputState& input = Input();
    std::set<Key> offered;
    for (const auto& typed : input.Typing()) {
        const Key* key = std::get_if<Key>(&typed);
        if (key && input.KeyDown(*key) && offered.insert(*key).second) desk->HandleKey(*key);
    }
}

}  // namespace KIVO::App
