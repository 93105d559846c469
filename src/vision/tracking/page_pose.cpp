/*
 * Converts between a page's homography, its pose before a pinhole camera and its corners in the
 * picture. PoseFromHomography makes a first pose from five points of the page, PoseFromPoints
 * refines such a pose on matched points, and ProjectCorners takes a pose back to pixels. They
 * share one page frame, centred and scaled by the page's width, so a pose from one can be handed
 * to the next.
 */
#include "vision/tracking/page_pose.h"

#include <cmath>

#include <opencv2/calib3d.hpp>

namespace KIVO::Vision {

cv::Matx33d CameraModel::Matrix() const {
    return {focal, 0, size.width / 2.0, 0, focal, size.height / 2.0, 0, 0, 1};
}

cv::Point3d PagePoint(const PageTarget& page, cv::Point2d reference) {
    // Pixel centres are whole numbers, so the page's edge lies half a pixel outside the first and last centres.
    const double scale = page.width / page.reference.cols;
    // With 640 columns and a width of 2, x = -0.5 gives -1, 319.5 gives 0 and 639.5 gives 1. The
    // one scale serves both axes, which keeps the page's proportions.
    return {(reference.x + 0.5 - page.reference.cols / 2.0) * scale,
            (reference.y + 0.5 - page.reference.rows / 2.0) * scale, 0};
}

std::optional<PagePose> PoseFromHomography(const cv::Matx33d& homography, const PageTarget& page,
                                           const CameraModel& camera) {
    // A flat page seen by this camera has a homography whose first two columns, with the camera taken out, are
    // equally long and at right angles. Far from that, the homography is a mismatch and not a page.
    const cv::Matx33d plane = camera.Matrix().inv() * homography;
    const cv::Vec3d a(plane(0, 0), plane(1, 0), plane(2, 0)), b(plane(0, 1), plane(1, 1), plane(2, 1));
    const double la = cv::norm(a), lb = cv::norm(b);
    // Written as a negated test so that NaN from a degenerate homography is refused too.
    if (!(la > 0 && lb > 0)) return std::nullopt;
    // The first limit is a cosine: the columns may stand about 75 to 105 degrees apart. The second
    // lets la / lb run from 0.65 to 1.35.
    if (std::abs(a.dot(b)) / (la * lb) > 0.25 || std::abs(la / lb - 1) > 0.35) return std::nullopt;

    // The outer edges, not the last pixel centres: 640 columns give w = 639.5, and (w - 0.5) / 2 =
    // 319.5 is the point that PagePoint puts at 0.
    const double w = page.reference.cols - 0.5, h = page.reference.rows - 0.5;
    const cv::Point2d references[] = {{-0.5, -0.5}, {w, -0.5}, {w, h}, {-0.5, h}, {(w - 0.5) / 2, (h - 0.5) / 2}};
    std::vector<cv::Point3d> object;
    std::vector<cv::Point2d> image;
    for (const cv::Point2d& reference : references) {
        const cv::Vec3d projected = homography * cv::Vec3d(reference.x, reference.y, 1);
        // Dividing by zero or a negative value would throw the point to infinity or mirror it, so
        // one such point refuses the homography.
        if (!(projected[2] > 1e-9)) return std::nullopt;
        object.push_back(PagePoint(page, reference));
        image.emplace_back(projected[0] / projected[2], projected[1] / projected[2]);
    }
    cv::Vec3d rvec, tvec;
    // IPPE needs coplanar points, which PagePoint ensures with z = 0. A plane has two candidate
    // poses; solvePnP returns the one with the smaller reprojection error.
    if (!cv::solvePnP(object, image, camera.Matrix(), cv::noArray(), rvec, tvec, false, cv::SOLVEPNP_IPPE)) {
        return std::nullopt;
    }
    PagePose pose;
    cv::Rodrigues(rvec, pose.rotation);
    pose.translation = tvec;
    if (!(tvec[2] > 0) || !std::isfinite(tvec[2])) return std::nullopt;
    // The page's z axis points into the paper, away from the camera.
    if (pose.rotation(2, 2) <= 0) return std::nullopt;
    return pose;
}

std::optional<PagePose> PoseFromPoints(const std::vector<cv::Point2f>& page, const std::vector<cv::Point2f>& picture,
                                       const PageTarget& target, const CameraModel& camera, const PagePose& guess) {
    // Each pair gives two equations for the six unknowns of a pose, so six pairs give twice as
    // many as needed.
    if (page.size() < 6 || page.size() != picture.size()) return std::nullopt;
    std::vector<cv::Point3f> object;
    object.reserve(page.size());
    for (const cv::Point2f& p : page) {
        const cv::Point3d q = PagePoint(target, p);
        object.emplace_back(static_cast<float>(q.x), static_cast<float>(q.y), 0.0f);
    }
    // The Mat copies the translation, so the refinement, which writes its result into rvec and
    // tvec, leaves the guess alone.
    cv::Mat rvec, tvec(guess.translation);
    cv::Rodrigues(guess.rotation, rvec);
    // A local descent of at most 20 steps: it settles in the minimum nearest the guess and reports
    // no failure, so the pose is judged by the checks below.
    cv::solvePnPRefineLM(object, picture, camera.Matrix(), cv::noArray(), rvec, tvec,
                         {cv::TermCriteria::COUNT | cv::TermCriteria::EPS, 20, 1e-8});
    PagePose pose;
    cv::Rodrigues(rvec, pose.rotation);
    pose.translation = cv::Vec3d(tvec.at<double>(0), tvec.at<double>(1), tvec.at<double>(2));
    if (!(pose.translation[2] > 0) || !std::isfinite(pose.translation[2]) || pose.rotation(2, 2) <= 0) {
        return std::nullopt;
    }
    return pose;
}

std::array<cv::Point2d, 4> ProjectCorners(const PagePose& pose, const PageTarget& page, const CameraModel& camera) {
    const double scale = page.width / page.reference.cols;
    const double x = page.width / 2, y = page.reference.rows * scale / 2;
    const cv::Vec3d corners[] = {{-x, -y, 0}, {x, -y, 0}, {x, y, 0}, {-x, y, 0}};
    const cv::Matx33d k = camera.Matrix();
    std::array<cv::Point2d, 4> projected;
    for (int i = 0; i < 4; ++i) {
        // The camera matrix ends in the row 0, 0, 1, so p[2] is the corner's depth. The result is
        // its place in the picture only while that depth is positive.
        const cv::Vec3d p = k * (pose.rotation * corners[i] + pose.translation);
        projected[i] = {p[0] / p[2], p[1] / p[2]};
    }
    return projected;
}

}  // namespace KIVO::Vision
