#include "vision/tracking/page_aligner.h"

#include <cmath>

#include <opencv2/calib3d.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/video/tracking.hpp>

#include "vision/tracking/page_features.h"

namespace KIVO::Vision {
namespace {

/// From full-frame pixels to those of `level` halvings. Each halving centres pixel i on pixel 2i of the larger.
cv::Matx33d ToLevel(int level) {
    const double f = 1.0 / (1 << level);
    return {f, 0, 0, 0, f, 0, 0, 0, 1};
}

cv::Point2f Apply(const cv::Matx33d& h, cv::Point2f p) {
    const cv::Vec3d q = h * cv::Vec3d(p.x, p.y, 1);
    return {static_cast<float>(q[0] / q[2]), static_cast<float>(q[1] / q[2])};
}

/// The correlation at which a cell looks as the page does. Aligned to a fraction of a pixel, a page's own cells
/// correlate far above it; a page of the same layout with other pictures and text, only by chance.
constexpr float SAME_CELL = 0.7f;

bool Inside(cv::Point2f p, cv::Size size, float margin) {
    return p.x >= margin && p.y >= margin && p.x < size.width - margin && p.y < size.height - margin;
}

/// Frame pixels per reference pixel where the page lies.
double ScaleOf(const cv::Matx33d& homography, const PageTarget& page) {
    const auto quad = QuadOf(homography, page);
    const double area = std::abs(cv::contourArea(quad));
    return std::sqrt(area / page.reference.size().area());
}

/// Brings the warp to the reference's mean and contrast over the part in view, so that dim or bright frames align.
void MatchContrast(cv::Mat& warped, const cv::Mat& inView, const cv::Mat& reference) {
    cv::Scalar wm, ws, rm, rs;
    cv::meanStdDev(warped, wm, ws, inView);
    cv::meanStdDev(reference, rm, rs, inView);
    if (ws[0] < 1) return;
    warped.convertTo(warped, CV_8U, rs[0] / ws[0], rm[0] - wm[0] * rs[0] / ws[0]);
}

struct Step {
    cv::Matx33d homography;
    int inliers = 0, tried = 0;
    std::vector<cv::Point2f> pagePoints, framePoints;
};

std::optional<Step> AlignOnce(const FramePyramid& frame, const PageTarget& page, const cv::Matx33d& guess,
                              int searchLevels, int window) {
    const double scale = ScaleOf(guess, page);
    if (!(scale > 0.05)) return std::nullopt;
    const int level =
        std::clamp(static_cast<int>(std::lround(std::log2(scale))), 0, static_cast<int>(frame.levels.size()) - 1);
    const cv::Matx33d atLevel = ToLevel(level) * guess;
    const cv::Size size = page.ReferenceSize();
    cv::Mat warped, inView;
    cv::warpPerspective(frame.levels[level], warped, atLevel, size, cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                        cv::BORDER_REPLICATE);
    cv::warpPerspective(cv::Mat(frame.levels[level].size(), CV_8U, cv::Scalar(255)), inView, atLevel, size,
                        cv::INTER_NEAREST | cv::WARP_INVERSE_MAP, cv::BORDER_CONSTANT, 0);

    std::vector<cv::Point2f> from;
    for (const cv::Point2f& corner : page.corners) {
        if (Inside(Apply(guess, corner), frame.Size(), 6)) from.push_back(corner);
    }
    if (from.size() < 10) return std::nullopt;
    MatchContrast(warped, inView, page.reference);

    std::vector<cv::Point2f> to;
    std::vector<uint8_t> found;
    std::vector<float> errors;
    cv::calcOpticalFlowPyrLK(page.reference, warped, from, to, found, errors, {window, window}, searchLevels,
                             {cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 30, 0.005});
    std::vector<cv::Point2f> a, b;
    const float reach = 4.0f * (1 << searchLevels) * window / 15;
    for (size_t i = 0; i < from.size(); ++i) {
        if (found[i] && Inside(to[i], size, 2) && cv::norm(to[i] - from[i]) < reach) {
            a.push_back(from[i]);
            b.push_back(to[i]);
        }
    }
    if (a.size() < 10) return std::nullopt;
    std::vector<uint8_t> agree;
    const cv::Mat correction = cv::findHomography(a, b, cv::RANSAC, 1.0, agree, 500, 0.995);
    if (correction.empty()) return std::nullopt;
    const int inliers = cv::countNonZero(agree);
    const int tried = static_cast<int>(from.size());
    if (inliers < 10 || inliers < tried / 4) return std::nullopt;
    Step step{guess * cv::Matx33d(correction), inliers, tried, {}, {}};
    for (size_t i = 0; i < a.size(); ++i) {
        if (!agree[i]) continue;
        step.pagePoints.push_back(a[i]);
        step.framePoints.push_back(Apply(guess, b[i]));  // the warp's pixel b shows the frame's pixel guess(b)
    }
    return step;
}

}  // namespace

FramePyramid::FramePyramid(const cv::Mat& grey, int count) {
    levels.push_back(grey);
    for (int i = 1; i < count && levels.back().cols >= 64 && levels.back().rows >= 64; ++i) {
        cv::Mat smaller;
        cv::pyrDown(levels.back(), smaller);
        levels.push_back(smaller);
    }
}

std::vector<cv::Point2f> QuadOf(const cv::Matx33d& homography, const PageTarget& page) {
    // The page's edge, half a pixel outside the outermost pixel centres.
    const float w = page.reference.cols - 0.5f, h = page.reference.rows - 0.5f;
    return {Apply(homography, {-0.5f, -0.5f}), Apply(homography, {w, -0.5f}), Apply(homography, {w, h}),
            Apply(homography, {-0.5f, h})};
}

bool IsSaneQuad(const cv::Matx33d& homography, const PageTarget& page, cv::Size frame) {
    const auto quad = QuadOf(homography, page);
    for (const cv::Point2f& p : quad) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    }
    if (!cv::isContourConvex(quad)) return false;
    const double area = std::abs(cv::contourArea(quad));
    if (area < 900 || area > 100.0 * frame.area()) return false;
    // The quad keeps the page's sense of turn: a mirrored page is a mismatch.
    const cv::Point2f u = quad[1] - quad[0], v = quad[3] - quad[0];
    if (u.x * v.y - u.y * v.x <= 0) return false;
    for (int i = 0; i < 4; ++i) {
        const double side = cv::norm(quad[(i + 1) % 4] - quad[i]),
                     opposite = cv::norm(quad[(i + 3) % 4] - quad[(i + 2) % 4]);
        if (side < 12 || side > 8 * opposite) return false;
    }
    return true;
}

std::optional<Alignment> AlignPage(const FramePyramid& frame, const PageTarget& page, const cv::Matx33d& guess,
                                   int searchLevels) {
    auto first = AlignOnce(frame, page, guess, searchLevels, 21);
    if (!first) return std::nullopt;
    auto second = AlignOnce(frame, page, first->homography, 0, 15);
    Step& last = second ? *second : *first;
    return Alignment{last.homography, last.inliers, last.tried, std::move(last.pagePoints),
                     std::move(last.framePoints)};
}

Appearance CompareAppearance(const FramePyramid& frame, const PageTarget& page, const cv::Matx33d& homography) {
    const double scale = ScaleOf(homography, page);
    const int level = std::clamp(static_cast<int>(std::lround(std::log2(std::max(scale, 1.0)))), 0,
                                 static_cast<int>(frame.levels.size()) - 1);
    cv::Mat warped;
    cv::warpPerspective(frame.levels[level], warped, ToLevel(level) * homography, page.ReferenceSize(),
                        cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_CONSTANT, 0);
    const cv::Mat seen = AppearanceOf(warped), expected = AppearanceOf(page.reference);
    const cv::Size grid = page.CellGrid();
    const float cell = static_cast<float>(APPEARANCE_CELL * APPEARANCE_SHRINK);
    Appearance result;
    int alike = 0;
    int alikeAll = 0;
    for (int y = 0; y < grid.height; ++y) {
        for (int x = 0; x < grid.width; ++x) {
            const bool own = page.distinctiveCells[y * grid.width + x];
            if (!own && CellContrast(expected, x, y) < 8) continue;
            bool inView = true;
            for (const cv::Point2f corner :
                 {cv::Point2f(x * cell, y * cell), cv::Point2f((x + 1) * cell, y * cell),
                  cv::Point2f(x * cell, (y + 1) * cell), cv::Point2f((x + 1) * cell, (y + 1) * cell)}) {
                inView = inView && Inside(Apply(homography, corner), frame.Size(), 0);
            }
            // A cell that shows no detail where the page has some is hidden (by a hand, or by glare), which says
            // nothing either way; detail that differs says it is not this page.
            if (!inView || CellContrast(seen, x, y) < 4) continue;
            const bool same = CellCorrelation(seen, expected, x, y) > SAME_CELL;
            ++result.allCells;
            alikeAll += same;
            if (own) {
                ++result.cells;
                alike += same;
            }
        }
    }
    result.score = result.cells ? float(alike) / result.cells : 0;
    result.overall = result.allCells ? float(alikeAll) / result.allCells : 0;
    return result;
}

}  // namespace KIVO::Vision
