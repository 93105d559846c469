#include "vision/tracking/frame_smear.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <opencv2/imgproc.hpp>

namespace KIVO::Vision {
namespace {

/// How negatively the frame's change along the smear must correlate with itself a smear's length on.
constexpr double MAX_LAG_CORRELATION = -0.1;
/// Lags looked at, in pixels of the halved frame: smears of 6 to 40 pixels of the frame. At a lag of one pixel the
/// change correlates negatively with itself in any noisy frame.
constexpr int MIN_LAG = 3, MAX_LAG = 20;
/// Directions tried about the one of least gradient energy, which the lines of the page and the table pull aside.
constexpr int TURNS = 2;
constexpr double TURN_STEP = 8;  ///< degrees
/// Pixels of the halved frame by which the lag of least correlation overshoots the smear's length: halving and the
/// camera's own softness widen every change.
constexpr double LAG_OVERSHOOT = 1.75;

/// The round blurs, in pixels of the appearance grid, that a soft frame is matched against.
constexpr std::array<double, 6> SOFT_RADII = {0.5, 0.8, 1.2, 1.7, 2.4, 3.2};

/// The energy of a picture's change along `along` (a unit vector; in every direction when it is none) against its grey
/// levels' variance, over `inView`: how much fine detail it keeps for its contrast, whatever the exposure.
double Sharpness(const cv::Mat& picture, const cv::Mat& inView, cv::Point2d along = {}) {
    cv::Mat dx, dy;
    cv::Sobel(picture, dx, CV_32F, 1, 0);
    cv::Sobel(picture, dy, CV_32F, 0, 1);
    cv::Scalar mean, deviation;
    cv::meanStdDev(picture, mean, deviation, inView);
    const double variance = deviation[0] * deviation[0];
    if (!(variance > 1)) return 0;
    if (along == cv::Point2d()) return cv::mean(dx.mul(dx) + dy.mul(dy), inView)[0] / variance;
    const cv::Mat change = dx * along.x + dy * along.y;
    return cv::mean(change.mul(change), inView)[0] / variance;
}

struct Lobe {
    double correlation = 0;
    double lag = 0;  ///< where the change correlates least with itself, between whole pixels
};

/// How the picture's change along `degrees` correlates with itself at each lag: the least correlation and its lag.
/// Looked at over the middle of the picture, a square that lies in it however it is turned.
Lobe LeastCorrelation(const cv::Mat& picture, double degrees) {
    const int side = static_cast<int>(std::min(picture.cols, picture.rows) / std::sqrt(2.0)) - 2;
    const cv::Point2f centre((picture.cols - 1) / 2.0f, (picture.rows - 1) / 2.0f);
    cv::Mat turn = cv::getRotationMatrix2D(centre, degrees, 1.0);
    turn.at<double>(0, 2) -= centre.x - (side - 1) / 2.0;
    turn.at<double>(1, 2) -= centre.y - (side - 1) / 2.0;
    cv::Mat turned;
    cv::warpAffine(picture, turned, turn, {side, side}, cv::INTER_LINEAR, cv::BORDER_REPLICATE);
    const cv::Mat change = turned.colRange(1, side) - turned.colRange(0, side - 1);
    const int width = side - 1 - MAX_LAG - 1;
    const cv::Mat head = change.colRange(0, width);
    const double energy = head.dot(head);
    if (!(energy > 0)) return {};
    std::array<double, MAX_LAG + 2> correlation{};
    for (int lag = MIN_LAG - 1; lag <= MAX_LAG + 1; ++lag)
        correlation[lag] = head.dot(change.colRange(lag, lag + width)) / energy;
    int least = MIN_LAG;
    for (int lag = MIN_LAG; lag <= MAX_LAG; ++lag) {
        if (correlation[lag] < correlation[least]) least = lag;
    }
    const double a = correlation[least - 1], b = correlation[least], c = correlation[least + 1];
    const double offset = a - 2 * b + c > 0 ? std::clamp(0.5 * (a - c) / (a - 2 * b + c), -0.5, 0.5) : 0.0;
    return {b, least + offset};
}

}  // namespace

cv::Point2d SmearInFrame(const FramePyramid& frame) {
    const int level = std::min<int>(1, static_cast<int>(frame.levels.size()) - 1);
    cv::Mat picture;
    frame.levels[level].convertTo(picture, CV_32F);
    return SmearInPicture(picture).smear * static_cast<double>(1 << level);
}

LineSmear SmearInPicture(const cv::Mat& picture) {
    if (picture.cols < 4 * MAX_LAG || picture.rows < 4 * MAX_LAG) return {};
    cv::Mat dx, dy;
    cv::Sobel(picture, dx, CV_32F, 1, 0);
    cv::Sobel(picture, dy, CV_32F, 0, 1);
    // Across the smear the gradients keep most energy: the first guess of its direction is at right angles to that.
    const double xx = dx.dot(dx), yy = dy.dot(dy), xy = dx.dot(dy);
    const double guess = (0.5 * std::atan2(2 * xy, xx - yy) + CV_PI / 2) * 180 / CV_PI;
    Lobe best;
    double degrees = guess;
    for (int i = -TURNS; i <= TURNS; ++i) {
        const Lobe lobe = LeastCorrelation(picture, guess + i * TURN_STEP);
        if (lobe.correlation < best.correlation) best = lobe, degrees = guess + i * TURN_STEP;
    }
    if (best.correlation > MAX_LAG_CORRELATION) return {};
    const double angle = degrees * CV_PI / 180;
    return {cv::Point2d(std::cos(angle), std::sin(angle)) * std::max(best.lag - LAG_OVERSHOOT, 1.0), best.correlation};
}

double DetailKept(const FramePyramid& frame, const PageTarget& page, const cv::Matx33d& homography,
                  cv::Point2d direction) {
    const double length = cv::norm(direction);
    if (!(length > 0)) return 1;
    direction /= length;
    cv::Mat inView, reference;
    const cv::Mat seen = SeenOnAppearanceGrid(frame, page, homography, cv::BORDER_REPLICATE, &inView);
    if (cv::countNonZero(inView) < 64) return 1;
    cv::resize(page.reference, reference, seen.size(), 0, 0, cv::INTER_AREA);
    // The energy of the change along the direction against the grey levels' variance, which takes the exposure out.
    const double sharp = Sharpness(reference, inView, direction);
    return sharp > 0 ? Sharpness(seen, inView, direction) / sharp : 1;
}

double SoftnessOnPage(const FramePyramid& frame, const PageTarget& page, const cv::Matx33d& homography) {
    cv::Mat inView, reference, blurred;
    const cv::Mat seen = SeenOnAppearanceGrid(frame, page, homography, cv::BORDER_REPLICATE, &inView);
    if (cv::countNonZero(inView) < 64) return 0;
    cv::resize(page.reference, reference, seen.size(), 0, 0, cv::INTER_AREA);
    const double target = Sharpness(seen, inView);
    if (!(target > 0) || target >= Sharpness(reference, inView)) return 0;
    // Of the round blurs, the one that leaves the page as sharp as the frame.
    double radius = 0, distance = 1e9;
    for (const double r : SOFT_RADII) {
        cv::GaussianBlur(reference, blurred, {0, 0}, r);
        const double sharpness = Sharpness(blurred, inView);
        const double d = sharpness > 0 ? std::abs(std::log(sharpness / target)) : 1e9;
        if (d < distance) distance = d, radius = r;
    }
    return radius * APPEARANCE_SHRINK;
}

PageTarget SoftPage(const PageTarget& page, double radius) {
    PageTarget soft = page;
    soft.reference = cv::Mat();
    cv::GaussianBlur(page.reference, soft.reference, {0, 0}, radius);
    return soft;
}

cv::Point2d SmearOnPage(cv::Point2d smear, const cv::Matx33d& homography, const PageTarget& page) {
    const cv::Vec3d c = homography * cv::Vec3d(page.reference.cols / 2.0, page.reference.rows / 2.0, 1);
    if (!(std::abs(c[2]) > 1e-12)) return {};
    const cv::Point2d centre(c[0] / c[2], c[1] / c[2]);
    const cv::Matx33d back = homography.inv();
    const auto onPage = [&](cv::Point2d p) {
        const cv::Vec3d q = back * cv::Vec3d(p.x, p.y, 1);
        return cv::Point2d(q[0] / q[2], q[1] / q[2]);
    };
    return onPage(centre + smear / 2) - onPage(centre - smear / 2);
}

}  // namespace KIVO::Vision
