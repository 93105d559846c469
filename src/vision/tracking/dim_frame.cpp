#include "vision/tracking/dim_frame.h"

#include <algorithm>
#include <array>

#include <opencv2/imgproc.hpp>

namespace KIVO::Vision {
namespace {

/// The grey level that the brightest hundredth of a frame should reach, and the most that a frame is brightened by:
/// a frame with a twentieth of the light is noise, brightened or not.
constexpr double BRIGHT_LEVEL = 190;
constexpr double MAX_GAIN = 4;
/// Below this gain the frame is left as it is: a little dark is no dim frame.
constexpr double MIN_GAIN = 1.25;
/// The deviation, in pixels, of the Gaussian that a brightened frame is smoothed by: the sensor's noise, amplified by
/// the dim exposure and then by the brightening, would otherwise give most of the corners found.
constexpr double SMOOTHING = 1.0;
/// Every STEP-th pixel of every STEP-th row is counted for the frame's brightness: its light changes slowly.
constexpr int STEP = 4;

/// The grey level below which all but a hundredth of the counted pixels lie.
int BrightestHundredth(const cv::Mat& grey) {
    std::array<int, 256> counts{};
    int total = 0;
    for (int y = STEP / 2; y < grey.rows; y += STEP) {
        const uint8_t* row = grey.ptr<uint8_t>(y);
        for (int x = STEP / 2; x < grey.cols; x += STEP, ++total) ++counts[row[x]];
    }
    int above = 0;
    for (int level = 255; level > 0; --level) {
        above += counts[level];
        if (above * 100 >= total) return level;
    }
    return 0;
}

}  // namespace

cv::Mat BrightenedIfDim(const cv::Mat& grey) {
    if (grey.empty()) return grey;
    const double gain = std::min(MAX_GAIN, BRIGHT_LEVEL / std::max(1, BrightestHundredth(grey)));
    if (gain < MIN_GAIN) return grey;
    cv::Mat brightened;
    grey.convertTo(brightened, CV_8U, gain);
    // Brightened, its noise is as strong as the page's detail: smoothed, the corners found are the page's.
    cv::GaussianBlur(brightened, brightened, {0, 0}, SMOOTHING);
    return brightened;
}

}  // namespace KIVO::Vision
