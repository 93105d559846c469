#pragma once

#include <string>

#include "vision/cameras/camera_source.h"

/// The one function of the video module, which the camera factory looks up after opening it: a webcam when
/// `device` is 0 or more, else the video file `file`. Null with `error` set when it cannot be opened. The camera's
/// code lives in the module, which therefore stays loaded.
extern "C" KIVO::Vision::CameraSource* KivoOpenVideoCamera(const char* file, int device, double focal,
                                                           std::string* error);

namespace KIVO::Vision {
inline constexpr const char* VIDEO_MODULE = "libkivo_vision_video.so";
inline constexpr const char* VIDEO_MODULE_ENTRY = "KivoOpenVideoCamera";
}  // namespace KIVO::Vision
