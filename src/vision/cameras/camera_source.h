#pragma once

#include <memory>
#include <string>

#include <opencv2/core.hpp>

namespace KIVO::Vision {

enum class FocusMode { Normal, ContinuousAuto };

/// Where the tracker's pictures come from. It gives pixels and nothing else: no camera knows which page it shows.
/// `Read` is called from one thread at a time, usually the tracker's worker.
class CameraSource {
public:
    virtual ~CameraSource() = default;

    /// The next picture, RGB, 8 bits a channel; waits at most about a frame's time for it. Empty when there is none
    /// (for a while, or for good after `IsGone`).
    virtual cv::Mat Read() = 0;
    /// Whether the camera was unplugged or its file ended and it will give no more pictures.
    virtual bool IsGone() const { return false; }
    /// Focal length in pixels for the pictures it gives; the principal point is their centre.
    virtual double Focal() const = 0;
    /// Whether the camera can focus that way; a camera without focus takes only `Normal`.
    virtual bool Supports(FocusMode mode) const { return mode == FocusMode::Normal; }
    virtual std::string Describe() const = 0;
};

}  // namespace KIVO::Vision
