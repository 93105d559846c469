#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace cv {
class Mat;
}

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
    /// One texture whose pixels each new picture replaces, so the renderer keeps one copy of it, not one a frame.
    std::shared_ptr<Texture> _texture, _stage;
    /// The picture in `_texture`, held so that a new picture cannot come at its address.
    std::shared_ptr<cv::Mat> _shown;
};

}  // namespace KIVO::App
