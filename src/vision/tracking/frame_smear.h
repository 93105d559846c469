#pragma once

#include <opencv2/core.hpp>

#include "vision/tracking/page_aligner.h"
#include "vision/tracking/target_set.h"

namespace KIVO::Vision {

/// How a camera that moved while it exposed the frame smeared it: a straight line of frame pixels, whose sense does
/// not count; nothing (0, 0) when the frame shows no sign of one.
///
/// The frame is looked at halved, over its middle. Smeared by a line of length L, the frame's change along the line is
/// the difference of two copies of the sharp frame L apart, which correlates negatively with itself at a lag of L; the
/// line is the one, near the direction along which the frame keeps least gradient energy, along which that correlation
/// sinks lowest, and L its lag. Stripes and boxes of the page and the table do the same at their widths, so a sharp
/// frame may give a length too: the smear tells how to look at a page, not that the frame is smeared.
cv::Point2d SmearInFrame(const FramePyramid& frame);

/// A smear read as `SmearInFrame` reads it, in the pixels of a picture (CV_32F: a frame, or a part of one), with how
/// negatively the change along it correlates with itself at its length: from -1 for a smear beyond doubt to
/// MAX_LAG_CORRELATION (-0.1); nothing at all for a picture under 80 pixels a side or with no sign of a smear.
struct LineSmear {
    cv::Point2d smear;
    double correlation = 0;
};
LineSmear SmearInPicture(const cv::Mat& picture);

/// How much of the page's fine detail along `direction` (on the page), against its contrast, the frame keeps where the
/// homography puts the page: about 1 where the frame is as sharp as the page, far less where it smears the page along
/// that direction.
double DetailKept(const FramePyramid& frame, const PageTarget& page, const cv::Matx33d& homography,
                  cv::Point2d direction);

/// The radius (the deviation of a round Gaussian blur, in reference pixels) by which the page must be blurred for its
/// fine detail, against its contrast, to be as soft as the frame's where the homography puts it: 0 where the frame is
/// about as sharp as the page, some 6 for a frame far out of focus.
double SoftnessOnPage(const FramePyramid& frame, const PageTarget& page, const cv::Matx33d& homography);

/// The page as a frame out of focus shows it: its reference picture blurred round by `radius` reference pixels (a
/// Gaussian's deviation), its points and cells as they are.
PageTarget SoftPage(const PageTarget& page, double radius);

/// A smear of the frame as the page under the homography shows it, in reference pixels, about the page's centre.
cv::Point2d SmearOnPage(cv::Point2d smear, const cv::Matx33d& homography, const PageTarget& page);

}  // namespace KIVO::Vision
