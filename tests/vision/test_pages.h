#pragma once

#include <array>
#include <memory>
#include <mutex>

#include <opencv2/core.hpp>

#include "vision/cameras/camera_source.h"
#include "vision/tracking/target_set.h"

namespace KIVO::Vision::Testing {

inline constexpr int PAGE_W = 420, PAGE_H = 594;
inline constexpr int FRAME_W = 960, FRAME_H = 540;
inline constexpr double FOCAL = 800;

/// A catalogue-like page in grey: a header, a footer and price boxes that every page and edition shares, and shapes
/// and text of its own.
cv::Mat MakePage(int number, int edition = 1);

/// A cluttered table top in grey.
cv::Mat MakeTable(int seed);

/// Where a page lies: tilted by `tilt` degrees about the page's horizontal axis, turned by `roll`, its centre at
/// `depth` units before the camera on the ray through `centre`.
struct View {
    double tilt = 0, roll = 0, depth = 45;
    cv::Point2d centre{FRAME_W / 2.0, FRAME_H / 2.0};
    int column = 0, columns = 1;  ///< for a spread: which page of how many side by side
};

cv::Matx33d HomographyOf(const View& view);
/// The page's corners under the view, pixel centres whole: top left, top right, bottom right, bottom left.
std::array<cv::Point2d, 4> CornersOf(const View& view);

/// Draws the page into the frame under the view.
void Draw(cv::Mat& frame, const cv::Mat& page, const View& view);
/// Adds sensor noise of this many grey levels.
void AddNoise(cv::Mat& frame, double sigma, int seed);

/// The data set of pages 0 to count - 1, built once for the test program.
std::shared_ptr<const TargetSet> TestTargets(int count = 6);

/// Shows whatever picture the test puts before it; the tracker's thread may read it meanwhile.
class ScriptedCamera final : public CameraSource {
public:
    cv::Mat Read() override;
    double Focal() const override { return FOCAL; }
    std::string Describe() const override { return "the test's camera"; }
    void Show(cv::Mat picture);

private:
    std::mutex _mutex;
    cv::Mat _picture = MakeTable(1);
};

}  // namespace KIVO::Vision::Testing
