#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <opencv2/core.hpp>

namespace KIVO::Bench {

/// The textbook recipe of page recognition, as a yardstick for our tracker: local features of every page, one
/// approximate nearest-neighbour index over all of them, Lowe's ratio test, a vote per page and a RANSAC homography.
/// Every frame is taken on its own.
class FeatureBaseline {
public:
    enum class Kind { Sift, Orb };

    struct Sighting {
        int page = -1;                       ///< index into the pages given
        std::array<cv::Point2d, 4> corners;  ///< of the page picture: top left, top right, bottom right, bottom left
        int inliers = 0;
    };

    /// Takes the features of the 8-bit grey page pictures, each shrunk to at most REFERENCE_SIDE pixels on its longer
    /// side, and builds the index (a KD-tree forest for SIFT, locality-sensitive hashing for ORB).
    FeatureBaseline(Kind kind, const std::vector<cv::Mat>& pages);
    ~FeatureBaseline();

    /// The pages found in the 8-bit grey frame, with at least MIN_INLIERS points that agree on their homography.
    std::vector<Sighting> Process(const cv::Mat& grey) const;

    static constexpr int REFERENCE_SIDE = 800;
    static constexpr int MIN_INLIERS = 15;
    static constexpr double RATIO = 0.75;
    static constexpr double RANSAC_PIXELS = 5;

private:
    struct Index;
    std::unique_ptr<Index> _index;
};

}  // namespace KIVO::Bench
