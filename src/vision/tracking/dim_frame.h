#pragma once

#include <opencv2/core.hpp>

namespace KIVO::Vision {

/// A frame taken in dim light (a sixth to a third of the light a scene needs) holds the page's corners at that share
/// of their contrast, most of them under the corner detector's threshold, and a small page then gives too few
/// features to be found. The frame brightened so that its brightest hundredth reaches the middle of the upper half of
/// the grey scale, by at most four times, and smoothed by a Gaussian of a pixel, as its noise is brightened with it;
/// the frame itself, shared, when its brightest hundredth lies near there already. The features' descriptors and the
/// appearance check compare grey values with one another and are not changed by a gain; the corners found are.
cv::Mat BrightenedIfDim(const cv::Mat& grey);

}  // namespace KIVO::Vision
