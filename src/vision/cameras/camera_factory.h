#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "vision/cameras/camera_source.h"

namespace KIVO::Vision {

struct CameraOptions {
    std::filesystem::path pagesFolder;  ///< the desk camera's pages, when `--camera` names none
    double focal = 0;                   ///< pixels, for webcams, video files and folders; 0 for a guess
};

/// Opens the camera that `--camera` names:
/// - `desk` (the default, also for an empty choice) or `desk:PAGES_FOLDER`: the desk camera over page pictures;
/// - `webcam` or `webcam:N`: a webcam;
/// - `video:FILE`: a video file;
/// - `folder:FOLDER`: the pictures of a folder.
/// Webcams and video files load the video module only now. Null, with one clear line in `error`, for a camera that
/// is absent, busy or cannot be opened; the caller goes on without pictures.
std::unique_ptr<CameraSource> OpenCamera(std::string_view choice, const CameraOptions& options, std::string& error);

}  // namespace KIVO::Vision
