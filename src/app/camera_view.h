#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace KIVO {
class Texture;
}

namespace KIVO::App {

/// On the main camera: shows the tracker's newest camera picture behind the scene, filling the screen without
/// stretching, and gives the camera the lens of the picture so that models stand where the page is.
class CameraView final : public Component {
protected:
    void Update() override;

private:
    std::shared_ptr<Texture> _texture;
};

}  // namespace KIVO::App
