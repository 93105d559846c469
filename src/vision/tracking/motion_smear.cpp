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

}  // namespace

double ExposureShare(const FramePyramid& frame, const PageTarget& page, const cv::Matx33d& previous,
                     const cv::Matx33d& homography, const std::vector<double>& shares) {
    if (shares.empty()) return 0;
    cv::Mat inView;
    const cv::Mat seen = SeenOnAppearanceGrid(frame, page, homography, cv::BORDER_REPLICATE, &inView);
    if (cv::countNonZero(inView) < 64) return shares.front();
    const cv::Size small = seen.size();
    cv::Mat reference;
    cv::resize(page.reference, reference, small, 0, 0, cv::INTER_AREA);
    // From the appearance grid's pixels to the reference's, and where a point of the page now lay on it in the last
    // frame: the motion that the exposure spans, half before the frame's moment and half after.
    const double f = APPEARANCE_SHRINK;
    const cv::Matx33d toReference(f, 0, (f - 1) / 2, 0, f, (f - 1) / 2, 0, 0, 1);
    const cv::Matx33d back = toReference.inv() * previous.inv() * homography * toReference;
    const cv::Matx33d still = cv::Matx33d::eye();
    // How far the farthest corner of the grid travels in one frame's motion: the samples are a grid pixel apart.
    double travel = 0;
    for (const cv::Point2d corner : {cv::Point2d(0, 0), cv::Point2d(small.width, 0), cv::Point2d(0, small.height),
                                     cv::Point2d(small.width, small.height)}) {
        const cv::Vec3d p = back * cv::Vec3d(corner.x, corner.y, 1);
        if (!(p[2] > 0)) return shares.front();
        travel = std::max(travel, cv::norm(cv::Point2d(p[0] / p[2], p[1] / p[2]) - corner));
    }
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
