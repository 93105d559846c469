/*
 * Replaces a homography that lays a page down impossibly with a flat similarity fitted to the same
 * inliers. A step that fails hands the candidate back unchanged, so the caller still gets one.
 */
#include "vision/tracking/bunched_matches.h"

#include <opencv2/calib3d.hpp>

#include "vision/tracking/page_aligner.h"

namespace KIVO::Vision {

PageCandidate WithSaneHomography(PageCandidate candidate, const Features& frame, const TargetSet& set, cv::Size view,
                                 double reach) {
    const PageTarget& page = set.pages[candidate.page];
    if (candidate.inliers < MIN_INLIERS || IsSaneQuad(candidate.homography, page, view)) return candidate;
    // Where each inlier lies on the page: the homography brings it there within `reach`, as it agreed.
    const cv::Matx33d toPage = candidate.homography.inv();
    std::vector<cv::Point2f> onPage, inFrame;
    for (const int feature : candidate.inlierFeatures) {
        const cv::Point2f at = frame.points[feature];
        const cv::Vec3d p = toPage * cv::Vec3d(at.x, at.y, 1);
        // A third coordinate near zero puts the point at infinity, so it is left out; otherwise
        // (300, 200, 2) lies at (150, 100) on the page.
        if (std::abs(p[2]) < 1e-12) continue;
        onPage.emplace_back(static_cast<float>(p[0] / p[2]), static_cast<float>(p[1] / p[2]));
        inFrame.push_back(at);
    }
    if (onPage.size() < MIN_INLIERS) return candidate;
    std::vector<uint8_t> agree;
    // Fitted from page to frame, so `reach` is measured in frame pixels.
    const cv::Mat similarity = cv::estimateAffinePartial2D(onPage, inFrame, agree, cv::RANSAC, reach, 2000, 0.995);
    if (similarity.empty() || cv::countNonZero(agree) < MIN_INLIERS) return candidate;
    const cv::Matx33d flat(similarity.at<double>(0, 0), similarity.at<double>(0, 1), similarity.at<double>(0, 2),
                           similarity.at<double>(1, 0), similarity.at<double>(1, 1), similarity.at<double>(1, 2), 0, 0,
                           1);
    if (!IsSaneQuad(flat, page, view)) return candidate;
    // Only the homography changes: `inliers` and `inlierFeatures` still describe the agreement
    // with the old one.
    candidate.homography = flat;
    return candidate;
}

}  // namespace KIVO::Vision
