#include "vision/cameras/video/video_module.h"

#include <chrono>
#include <memory>
#include <thread>

#include <opencv2/core/utils/logger.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/videoio.hpp>

namespace KIVO::Vision {
namespace {

/// A webcam or a video file through OpenCV's video input.
class VideoCamera final : public CameraSource {
public:
    /// `capture` is opened already; the camera takes it over. OpenCV's capture cannot be moved, only shared.
    VideoCamera(std::unique_ptr<cv::VideoCapture> capture, std::string name, bool file, double focal)
        : _capture(std::move(capture)), _name(std::move(name)), _file(file), _focal(focal) {
        const double fps = _capture->get(cv::CAP_PROP_FPS);
        _frameTime = std::chrono::microseconds(static_cast<int>(1e6 / (fps > 1 && fps < 240 ? fps : 30)));
        _next = std::chrono::steady_clock::now();
    }

    cv::Mat Read() override {
        if (_gone) return {};
        if (_file) {
            // A file plays at its own pace, not as fast as it decodes.
            std::this_thread::sleep_until(_next);
            _next = std::max(_next + _frameTime, std::chrono::steady_clock::now());
        }
        cv::Mat bgr;
        if (!_capture->read(bgr) || bgr.empty()) {
            // A file has ended; a webcam that gives nothing many times over has been unplugged.
            if (_file || ++_failures > 30) _gone = true;
            return {};
        }
        _failures = 0;
        cv::Mat rgb;
        cv::cvtColor(bgr, rgb, bgr.channels() == 1 ? cv::COLOR_GRAY2RGB : cv::COLOR_BGR2RGB);
        return rgb;
    }
    bool IsGone() const override { return _gone; }
    double Focal() const override { return _focal > 0 ? _focal : 0.9 * _capture->get(cv::CAP_PROP_FRAME_WIDTH); }
    bool Supports(FocusMode mode) const override { return !_file || mode == FocusMode::Normal; }
    std::string Describe() const override { return _name; }

private:
    std::unique_ptr<cv::VideoCapture> _capture;
    std::string _name;
    bool _file;
    double _focal;
    bool _gone = false;
    int _failures = 0;
    std::chrono::microseconds _frameTime{33333};
    std::chrono::steady_clock::time_point _next;
};

}  // namespace
}  // namespace KIVO::Vision

extern "C" KIVO::Vision::CameraSource* KivoOpenVideoCamera(const char* file, int device, double focal,
                                                           std::string* error) {
    try {
        // The video back ends explain their failures at length; the caller gives one line of its own.
        cv::utils::logging::setLogLevel(cv::utils::logging::LOG_LEVEL_SILENT);
        auto capture = std::make_unique<cv::VideoCapture>();
        const bool isFile = device < 0;
        const std::string name = isFile ? std::string("the video ") + file : "webcam " + std::to_string(device);
        const bool opened = isFile ? capture->open(file) : capture->open(device);
        if (!opened || !capture->isOpened()) {
            *error = isFile ? name + " cannot be opened" : name + " is absent or busy";
            return nullptr;
        }
        return new KIVO::Vision::VideoCamera(std::move(capture), name, isFile, focal);
    } catch (const std::exception& failure) {
        *error = failure.what();
        return nullptr;
    }
}
