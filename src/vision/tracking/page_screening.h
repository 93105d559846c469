#pragma once

#include <vector>

#include <opencv2/core.hpp>

#include "vision/tracking/target_set.h"

namespace KIVO::Vision {

struct FramePyramid;

/// A page's screening score where it cannot be scored: below any mean correlation.
inline constexpr float NO_SCORE = -2;

/// The page of a set whose own cells the frame shows best under one pose, with the mean correlation of its own cells
/// in view and the next best page's.
struct Screening {
    int page = -1;
    float score = 0, next = 0;
};

/// Scores every page of a set by its own cells alone under the pose of one page of a layout: a page of the same layout
/// shares its furniture, and so its pose. Each page costs some ten thousand multiply-adds, so that all pages of a set
/// can be screened where aligning even a few would cost too much.
class PageScreening {
public:
    /// Takes each page's appearance picture and its own cells' spreads from the set, which is not kept.
    explicit PageScreening(const TargetSet& set);

    /// The pages of `set` (the one given when made) of the same reference size as `layoutPage`, scored under its
    /// homography; no page when fewer than two have three own cells in view with detail.
    Screening Screen(const FramePyramid& frame, const TargetSet& set, const cv::Matx33d& homography,
                     int layoutPage) const;

    /// What `Screen` picks from: each page's mean correlation of its own cells in view with detail under the
    /// homography, or NO_SCORE for a page of another reference size or with fewer than three such cells.
    std::vector<float> Scores(const FramePyramid& frame, const TargetSet& set, const cv::Matx33d& homography,
                              int layoutPage) const;
    /// The best page of `Scores` and the next page's score.
    static Screening Best(const std::vector<float>& scores);

private:
    /// Each page's appearance picture, and for each of its cells one over the spread of its grey values (0 where the
    /// cell is not the page's own or is flat).
    std::vector<cv::Mat> _looks;
    std::vector<std::vector<float>> _cellScales;
};

}  // namespace KIVO::Vision
