// The tracker's search for pages too small for the frame's features.
#include <algorithm>
#include <vector>

#include <opencv2/features2d.hpp>
#include <opencv2/imgproc.hpp>

#include "vision/tracking/page_detector.h"
#include "vision/tracking/page_features.h"
#include "vision/tracking/page_tracker.h"

namespace KIVO::Vision {
namespace {

/// A page a quarter of the frame high is some 130 by 180 pixels: smaller than the smallest scale at which the data
/// set holds its features, so that few of its features match unambiguously. Where the frame's corners crowd most, a
/// window this many pixels a side is looked at enlarged twice, which shows such a page at its features' scale.
constexpr int SMALL_PAGE_WINDOW = 320;
constexpr int SMALL_PAGE_ENLARGEMENT = 2;
/// Windows looked at, the most crowded first; features found in each; candidate pages that the index ranks, and pages
/// of the window's nearest features, matched there.
constexpr int SMALL_PAGE_WINDOWS = 2;
constexpr int SMALL_PAGE_FEATURES = 1500;
constexpr int SMALL_PAGE_CANDIDATES = 4;
constexpr int SMALL_PAGE_NEAREST = 3;
/// Cells, in pixels, over which the corners are counted.
constexpr int CROWD_CELL = 32;
/// Corners that a window must hold to be looked at: a page's print holds hundreds, a plain table few.
constexpr int MIN_CROWD = 60;
constexpr int CROWD_THRESHOLD = 20;  ///< of the corner detector, in grey levels

/// The windows of `side` pixels in the frame, at most `count`, that hold most corners and enough of them, most first;
/// each window's corners are counted without those of the windows before it that it overlaps by half its side.
std::vector<cv::Rect> CrowdedWindows(const cv::Mat& grey, int side, int count) {
    std::vector<cv::KeyPoint> corners;
    cv::FAST(grey, corners, CROWD_THRESHOLD, true);
    const cv::Size grid((grey.cols + CROWD_CELL - 1) / CROWD_CELL, (grey.rows + CROWD_CELL - 1) / CROWD_CELL);
    cv::Mat counts(grid, CV_32F, cv::Scalar(0));
    for (const cv::KeyPoint& corner : corners)
        counts.at<float>(static_cast<int>(corner.pt.y) / CROWD_CELL, static_cast<int>(corner.pt.x) / CROWD_CELL) += 1;
    // Each cell gets the corners of the window whose top left cell it is.
    const int span = side / CROWD_CELL;
    cv::Mat sums;
    cv::boxFilter(counts, sums, -1, {span, span}, {0, 0}, false, cv::BORDER_CONSTANT);
    std::vector<cv::Rect> windows;
    while (static_cast<int>(windows.size()) < count) {
        double most = 0;
        cv::Point at;
        cv::minMaxLoc(sums, nullptr, &most, nullptr, &at);
        if (most < MIN_CROWD) break;
        const cv::Rect window(std::clamp(at.x * CROWD_CELL, 0, std::max(0, grey.cols - side)),
                              std::clamp(at.y * CROWD_CELL, 0, std::max(0, grey.rows - side)), side, side);
        windows.push_back(window & cv::Rect(0, 0, grey.cols, grey.rows));
        const cv::Rect overlapping(at.x - span / 2, at.y - span / 2, span, span);
        sums(overlapping & cv::Rect(0, 0, sums.cols, sums.rows)).setTo(0);
    }
    return windows;
}

}  // namespace

void PageTracker::SearchEnlarged(const FramePyramid& frame, const CameraModel& camera) {
    const cv::Mat& grey = frame.levels[0];
    // A textured thing on the table may crowd the corners more than the page does: the next window is looked at when
    // the first shows no page.
    for (const cv::Rect& window : CrowdedWindows(grey, SMALL_PAGE_WINDOW, SMALL_PAGE_WINDOWS)) {
        if (!_followed.empty()) return;
        cv::Mat enlarged;
        cv::resize(grey(window), enlarged, {}, SMALL_PAGE_ENLARGEMENT, SMALL_PAGE_ENLARGEMENT, cv::INTER_LINEAR);
        Features features = FindFeatures(enlarged, SMALL_PAGE_FEATURES, 8);
        // The enlarged picture's pixel i shows the frame's pixel (i + 0.5) / 2 - 0.5 from the window's corner.
        const float scale = 1.0f / SMALL_PAGE_ENLARGEMENT, shift = 0.5f * scale - 0.5f;
        for (cv::Point2f& point : features.points)
            point = point * scale + cv::Point2f(window.tl()) + cv::Point2f(shift, shift);
        // Most of the window's features lie on the page, if there is one: the pages of their nearest features are
        // matched first.
        // The index is asked once for both rankings.
        const RankedPages ranked = RankPagesBothWays(features, *_set, SMALL_PAGE_CANDIDATES, SMALL_PAGE_NEAREST);
        Search(frame, camera, {}, 0, 0, SMALL_PAGE_CANDIDATES, 0, ranked.byNearest, 8, true, &features,
               &ranked.byVotes);
    }
}

}  // namespace KIVO::Vision
