#include "vision/tracking/motion_smear.h"

#include <algorithm>
#include <cmath>

#include <opencv2/imgproc.hpp>

namespace KIVO::Vision {
namespace {

/// The Pearson correlation of two pictures of the same size where `mask` allows.
double Correlation(const cv::Mat& a, const cv::Mat& b, const cv::Mat& mask) {
    cv::Mat fa, fb;
    a.convertTo(fa, CV_32F);
    b.convertTo(fb, CV_32F);
    const double meanA = cv::mean(fa, mask)[0], meanB = cv::mean(fb, mask)[0];
    fa -= meanA;
    fb -= meanB;
    const double ab = cv::mean(fa.mul(fb), mask)[0], aa = cv::mean(fa.mul(fa), mask)[0],
                 bb = cv::mean(fb.mul(fb), mask)[0];
    return aa > 0 && bb > 0 ? ab / std::sqrt(aa * bb) : 0;
}

/// Grid pixels of travel in a frame beyond which the smear is read at half the appearance grid's size.
constexpr double HALVED_TRAVEL = 8;

}  // namespace

double ExposureShare(const FramePyramid& frame, const PageTarget& page, const cv::Matx33d& previous,
                     const cv::Matx33d& homography, const std::vector<double>& shares) {
    if (shares.empty()) return 0;
    cv::Mat inView;
    cv::Mat seen = SeenOnAppearanceGrid(frame, page, homography, cv::BORDER_REPLICATE, &inView);
    if (cv::countNonZero(inView) < 64) return shares.front();
    // How far the farthest corner of a grid travels in one frame's motion, the grid `shrink` reference pixels to its
    // pixel (the smear's samples are a grid pixel apart); and where a point of the page now lay on that grid in the
    // last frame: the motion that the exposure spans, half before the frame's moment and half after.
    const auto travelOn = [&](double shrink, cv::Size size, cv::Matx33d& back) {
        const cv::Matx33d toReference(shrink, 0, (shrink - 1) / 2, 0, shrink, (shrink - 1) / 2, 0, 0, 1);
        back = toReference.inv() * previous.inv() * homography * toReference;
        double travel = 0;
        for (const cv::Point2d corner : {cv::Point2d(0, 0), cv::Point2d(size.width, 0), cv::Point2d(0, size.height),
                                         cv::Point2d(size.width, size.height)}) {
            const cv::Vec3d p = back * cv::Vec3d(corner.x, corner.y, 1);
            if (!(p[2] > 0)) return -1.0;
            travel = std::max(travel, cv::norm(cv::Point2d(p[0] / p[2], p[1] / p[2]) - corner));
        }
        return travel;
    };
    cv::Matx33d back;
    double travel = travelOn(APPEARANCE_SHRINK, seen.size(), back);
    if (travel < 0) return shares.front();
    // A long smear is told as well at half the grid's size, where it is drawn in half the samples on a quarter of the
    // pixels.
    if (travel > HALVED_TRAVEL && seen.cols >= 32 && seen.rows >= 32) {
        cv::resize(seen, seen, {seen.cols / 2, seen.rows / 2}, 0, 0, cv::INTER_AREA);
        cv::resize(inView, inView, seen.size(), 0, 0, cv::INTER_AREA);
        inView = inView == 255;
        travel = travelOn(2 * APPEARANCE_SHRINK, seen.size(), back);
        if (travel < 0 || cv::countNonZero(inView) < 64) return shares.front();
    }
    const cv::Size small = seen.size();
    cv::Mat reference;
    cv::resize(page.reference, reference, small, 0, 0, cv::INTER_AREA);
    const cv::Matx33d still = cv::Matx33d::eye();
    double best = shares.front(), closest = -2;
    for (const double share : shares) {
        const int samples = std::clamp(static_cast<int>(std::ceil(travel * share)), 1, 24);
        cv::Mat sum(small, CV_32F, cv::Scalar(0)), warped;
        for (int s = 0; s < samples; ++s) {
            // From half the share back along the motion to half the share on beyond the frame's moment.
            const double at = share * (0.5 - (s + 0.5) / samples);
            const cv::Matx33d sample = still + at * (back - still);
            cv::warpPerspective(reference, warped, sample, small, cv::INTER_LINEAR | cv::WARP_INVERSE_MAP,
                                cv::BORDER_REPLICATE);
            cv::accumulate(warped, sum);
        }
        const double likeness = Correlation(seen, sum / samples, inView);
        if (likeness > closest) closest = likeness, best = share;
    }
    return best;
}

}  // namespace KIVO::Vision
