#pragma once

#include <array>
#include <optional>

#include <opencv2/core.hpp>

#include "vision/tracking/target_set.h"

namespace KIVO::Vision {

/// A pinhole camera with its principal point at the centre of the picture.
struct CameraModel {
    double focal = 1000;  ///< pixels
    cv::Size size;        ///< pixels

    cv::Matx33d Matrix() const;
};

/// Where a page lies before the camera, in the camera's own axes (x right, y down, z ahead, as in the picture) and in
/// scene units. The page's own axes: x along its width to the right, y down its height, z into the paper; its origin
/// is the page's centre.
struct PagePose {
    cv::Matx33d rotation = cv::Matx33d::eye();
    cv::Vec3d translation;
};

/// The pose whose projection best fits a homography from reference pixels to picture pixels; nothing when the
/// homography cannot be a flat page seen by this camera (behind it, sheared, or mirrored).
std::optional<PagePose> PoseFromHomography(const cv::Matx33d& homography, const PageTarget& page,
                                           const CameraModel& camera);

/// The pose that best fits points of the page (reference pixels) seen at points of the picture, starting from
/// `guess`; nothing for too few points or a pose that cannot be a page before the camera.
std::optional<PagePose> PoseFromPoints(const std::vector<cv::Point2f>& page, const std::vector<cv::Point2f>& picture,
                                       const PageTarget& target, const CameraModel& camera, const PagePose& guess);

/// The page's corners as the pose projects them: top left, top right, bottom right, bottom left.
std::array<cv::Point2d, 4> ProjectCorners(const PagePose& pose, const PageTarget& page, const CameraModel& camera);

/// A point of the reference picture in page units about the centre.
cv::Point3d PagePoint(const PageTarget& page, cv::Point2d reference);

}  // namespace KIVO::Vision
