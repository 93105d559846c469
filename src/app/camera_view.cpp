/*
 * Chooses each frame what stands behind the scene: the runtime's camera picture, or a gradient in
 * the free viewer and when there is no three-channel picture. A new picture is copied into the
 * texture first; the crop and the vertical field of view then follow from its size and the
 * screen's shape, and must change together for models to stay on the page.
 */
#include "app/camera_view.h"

#include <cmath>

#include "app/screens/product_screen_controller.h"
#include "engine/render/camera.h"
#include "engine/render/shapes.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "vision/ar/arvo_runtime.h"

namespace KIVO::App {

void CameraView::Update() {
    Vision::ArvoRuntime& runtime = Vision::ArvoRuntime::Instance();
    const cv::Mat& picture = runtime.BackgroundPicture();
    auto* background = Object().GetComponent<CameraBackground>();
    auto* camera = Object().GetComponent<Camera>();
    if (!background || !camera) return;
    // Without the camera, a sky above a warm floor: the free viewer's stage.
    if (ProductScreenController::ShowsFreeViewer() || picture.empty() || picture.type() != CV_8UC3) {
        if (!_stage) _stage = Shapes::VerticalGradient(Color::Hex(0xFFE7C2), Color::Hex(0x9FD4FF));
        background->texture = _stage;
        background->uv = {0, 0, 1, 1};
        camera->fieldOfView = 40;
        return;
    }
    // A picture counts as new by the address of its pixels, so a frame with the same picture skips
    // the copy.
    if (!_shown || picture.data != _shown->data || !_texture) {
        Image pixels(picture.cols, picture.rows);
        Color32* out = pixels.Data();
        for (int y = 0; y < picture.rows; ++y) {
            // The pointer is fetched anew for each row because a cv::Mat may have padding between
            // rows.
            const uint8_t* row = picture.ptr<uint8_t>(y);
            for (int x = 0; x < picture.cols; ++x, ++out, row += 3) *out = {row[0], row[1], row[2], 255};
        }
        if (_texture) {
            _texture->SetPixels(std::move(pixels));
        } else {
            _texture = Texture::Create(std::move(pixels), {.mipmaps = false});
        }
        _shown = std::make_shared<cv::Mat>(picture);
    }
    background->texture = _texture;
    // Fill the screen: crop the picture's sides or its top and bottom, whichever stands out.
    const float pictureAspect = static_cast<float>(picture.cols) / static_cast<float>(picture.rows);
    const float screenAspect = camera->Aspect();
    const double focal = runtime.Camera() ? runtime.Camera()->Focal() : picture.cols;
    if (screenAspect < pictureAspect) {
        // A 4:3 picture on a 3:4 screen keeps 0.75 / 1.333 = 0.5625 of its width, and its full
        // height sets the lens.
        const float width = screenAspect / pictureAspect;
        background->uv = {(1 - width) / 2, 0, width, 1};
        camera->fieldOfView = static_cast<float>(2 * std::atan(picture.rows / 2.0 / focal) * 180 / M_PI);
    } else {
        const float height = pictureAspect / screenAspect;
        background->uv = {0, (1 - height) / 2, 1, height};
        // Only the rows left after the crop count: a 4:3 picture on a 2:1 screen keeps two thirds
        // of them.
        camera->fieldOfView = static_cast<float>(2 * std::atan(picture.rows * height / 2.0 / focal) * 180 / M_PI);
    }
}

}  // namespace KIVO::App
