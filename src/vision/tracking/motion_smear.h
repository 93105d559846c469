#pragma once

#include <vector>

#include <opencv2/core.hpp>

#include "vision/tracking/page_aligner.h"
#include "vision/tracking/target_set.h"

namespace KIVO::Vision {

/// The share of the time between frames for which the camera exposed the frame, as a followed page shows it: the page
/// moved from `previous` to `homography` (reference pixels to frame pixels) between the last frame and this one, and
/// the frame smears it along that motion, turns and changes of size included, for the share of the time it was
/// exposed. Of the page's pictures smeared so by each of `shares`, the one that correlates best with the frame where
/// the homography puts the page is taken. They are compared on the appearance grid, or on a grid half its size when
/// the page travels far in a frame: a long smear shows as well there, at an eighth of the cost.
double ExposureShare(const FramePyramid& frame, const PageTarget& page, const cv::Matx33d& previous,
                     const cv::Matx33d& homography, const std::vector<double>& shares);

}  // namespace KIVO::Vision
