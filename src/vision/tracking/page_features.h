#pragma once

#include <vector>

#include <opencv2/core.hpp>
#include <opencv2/features2d.hpp>

namespace KIVO::Vision {

/// The width, in pixels, at which a page's features are taken when its data set is built.
inline constexpr int FEATURE_WIDTH = 640;

/// Binary corner features, found the same way in pages and in camera frames.
struct Features {
    std::vector<cv::Point2f> points;
    cv::Mat descriptors;  ///< one 32-byte row a point
};

/// Has OpenCV do its work on the calling thread instead of a pool of its own: the tracker already has a thread of
/// its own, and the pool's threads would compete with the engine's. Called by the tracker and the builder.
void KeepOpenCvOnCallingThread();

/// Finds at most `count` features in an 8-bit grey picture, over `levels` scales a factor 1.2 apart. `mask`, when
/// given, marks where to look.
Features FindFeatures(const cv::Mat& grey, int count, int levels, const cv::Mat& mask = {});

/// The shrunk picture of detail that the appearance check compares, from a reference-sized picture; grey 128 is flat.
cv::Mat AppearanceOf(const cv::Mat& reference);

/// The same from a picture already shrunk to the appearance grid's scale.
cv::Mat DetailOf(const cv::Mat& small);

/// The normalised correlation of one cell of two appearance pictures, from -1 to 1; 0 where either is flat.
float CellCorrelation(const cv::Mat& a, const cv::Mat& b, int cellX, int cellY);

/// The standard deviation of the grey values in one cell.
float CellContrast(const cv::Mat& appearance, int cellX, int cellY);

}  // namespace KIVO::Vision
