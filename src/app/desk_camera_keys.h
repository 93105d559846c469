#pragma once

#include "engine/scene/component.h"

namespace KIVO::App {

/// Turns the desk camera's pages from the keyboard, as a child would turn the printed catalogue's (the keys are in
/// `DESK_CAMERA_KEYS`). Does nothing with another camera.
class DeskCameraKeys final : public Component {
protected:
    void Update() override;
};

}  // namespace KIVO::App
