#pragma once

#include <optional>
#include <vector>

#include <opencv2/core.hpp>

namespace KIVO::Vision {

/// Fits a homography from `from` to `to` (matched points, the same count) by RANSAC: models of four random matches
/// are tried, the one that most matches agree with within `threshold` pixels wins, and it is refined on those by
/// least squares. Stops after `maxIterations` models, or sooner once a better model is unlikely (`confidence`, 0 to
/// 1). `agree` gets one flag a match: whether it agrees with the winning model. Nothing when no model of four matches
/// could be made (fewer than four, or all of them on a line). The same matches always give the same answer.
std::optional<cv::Matx33d> FitHomography(const std::vector<cv::Point2f>& from, const std::vector<cv::Point2f>& to,
                                         double threshold, int maxIterations, double confidence,
                                         std::vector<uint8_t>& agree);

}  // namespace KIVO::Vision
