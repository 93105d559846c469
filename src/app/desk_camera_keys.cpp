#include "app/desk_camera_keys.h"

#include "engine/input/input.h"
#include "vision/ar/arvo_runtime.h"
#include "vision/cameras/desk_camera.h"

namespace KIVO::App {

void DeskCameraKeys::Update() {
    auto* desk = dynamic_cast<Vision::DeskCamera*>(Vision::ArvoRuntime::Instance().Camera());
    if (!desk) return;
    const InputState& input = Input();
    if (input.KeyDown(Key::Right) || input.KeyDown(Key::PageDown)) desk->NextSpread();
    if (input.KeyDown(Key::Left) || input.KeyDown(Key::PageUp)) desk->PreviousSpread();
    if (input.KeyDown(Key::Down)) desk->ToggleCatalogue();
}

}  // namespace KIVO::App
