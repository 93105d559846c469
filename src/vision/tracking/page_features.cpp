/*
 * Turns grey pictures into what pages and frames are compared by: ORB corners with their
 * descriptors, and small pictures of detail read cell by cell. AppearanceOf shrinks a reference
 * and leaves the rest to DetailOf; CellCorrelation and CellContrast find their cell through
 * CellRect. The once-flag of the thread setting is the only state kept between calls.
 */
#include "vision/tracking/page_features.h"

#include <cmath>
#include <mutex>

#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>

#include "vision/tracking/target_set.h"

namespace KIVO::Vision {

void KeepOpenCvOnCallingThread() {
    static std::once_flag once;
    std::call_once(once, [] { cv::setNumThreads(0); });
}

Features FindFeatures(const cv::Mat& grey, int count, int levels, const cv::Mat& mask) {
    // A low corner threshold keeps dim and soft pictures in play; the strongest corners are kept all the same.
    const auto orb = cv::ORB::create(count, 1.2f, levels, 19, 0, 2, cv::ORB::HARRIS_SCORE, 31, 10);
    std::vector<cv::KeyPoint> keypoints;
    Features found;
    orb->detectAndCompute(grey, mask, keypoints, found.descriptors);
    found.points.reserve(keypoints.size());
    for (const cv::KeyPoint& keypoint : keypoints) found.points.push_back(keypoint.pt);
    // With no corner found, the empty matrix may lack a column count and type; this one keeps 32
    // byte columns and as many rows as points.
    if (found.descriptors.empty()) found.descriptors = cv::Mat(0, 32, CV_8U);
    return found;
}

cv::Mat AppearanceOf(const cv::Mat& reference) {
    // Shrunk, then with its slow shading taken out: smooth gradients look alike on any page, structure does not.
    cv::Mat small;
    cv::resize(reference, small, {reference.cols / APPEARANCE_SHRINK, reference.rows / APPEARANCE_SHRINK}, 0, 0,
               cv::INTER_AREA);
    return DetailOf(small);
}

cv::Mat DetailOf(const cv::Mat& small) {
    cv::Mat shading, detail;
    cv::GaussianBlur(small, shading, {0, 0}, 2.0);
    // Twice the difference from the blur, about 128: a pixel of 150 over shading of 130 becomes
    // 168. Differences of 64 and more above the shading clip at 255.
    cv::addWeighted(small, 2, shading, -2, 128, detail);
    return detail;
}

namespace {

cv::Rect CellRect(int cellX, int cellY) {
    return {cellX * APPEARANCE_CELL, cellY * APPEARANCE_CELL, APPEARANCE_CELL, APPEARANCE_CELL};
}

}  // namespace

float CellCorrelation(const cv::Mat& a, const cv::Mat& b, int cellX, int cellY) {
    const cv::Rect cell = CellRect(cellX, cellY);
    const cv::Mat x = a(cell), y = b(cell);
    // One pass gathers the sums from which both variances and the covariance follow, with no
    // earlier pass for the means.
    double sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    for (int r = 0; r < cell.height; ++r) {
        const uint8_t* px = x.ptr<uint8_t>(r);
        const uint8_t* py = y.ptr<uint8_t>(r);
        for (int c = 0; c < cell.width; ++c) {
            sx += px[c];
            sy += py[c];
            sxx += px[c] * px[c];
            syy += py[c] * py[c];
            sxy += px[c] * py[c];
        }
    }
    const double n = cell.area();
    const double vx = sxx - sx * sx / n, vy = syy - sy * sy / n;
    // vx and vy are variances times n, so the limit is a variance of 4. It also keeps the root
    // below from being zero.
    if (vx < n * 4 || vy < n * 4) return 0;  // flatter than two grey levels: nothing to compare
    return static_cast<float>((sxy - sx * sy / n) / std::sqrt(vx * vy));
}

float CellContrast(const cv::Mat& appearance, int cellX, int cellY) {
    cv::Scalar mean, deviation;
    cv::meanStdDev(appearance(CellRect(cellX, cellY)), mean, deviation);
    return static_cast<float>(deviation[0]);
}

}  // namespace KIVO::Vision
