#pragma once

#include <optional>
#include <vector>

#include <opencv2/core.hpp>

#include "vision/tracking/target_set.h"

namespace KIVO::Vision {

/// A camera frame in 8-bit grey and its successive halvings, made once and shared by all pages.
struct FramePyramid {
    explicit FramePyramid(const cv::Mat& grey, int levels = 4);
    std::vector<cv::Mat> levels;  ///< the frame itself first
    cv::Size Size() const { return levels[0].size(); }
};

struct Alignment {
    cv::Matx33d homography;  ///< reference pixels to frame pixels
    int inliers = 0;         ///< points of the page that agreed with it
    int tried = 0;           ///< points of the page that lay in view
    /// The points that agreed: where they lie on the page (reference pixels) and in the frame (pixels).
    std::vector<cv::Point2f> pagePoints, framePoints;
};

/// Moves a guessed homography onto the page as the frame shows it: the frame is warped into the page's reference
/// picture, points of the page are followed from the reference into that warp, and the correction they agree on is
/// applied; twice, the second time from close by. `searchLevels` is how many halvings the first search may use, for
/// guesses that are several pixels off; `maxPoints`, when above 0, how many of the page's points in view are followed
/// at most, spread over the page. Nothing when too few points agree.
std::optional<Alignment> AlignPage(const FramePyramid& frame, const PageTarget& page, const cv::Matx33d& guess,
                                   int searchLevels, int maxPoints = 0);

struct Appearance {
    float score = 0;    ///< the share of the page's own cells in view that look as the page does, 0 to 1
    int cells = 0;      ///< the page's own cells that lie wholly in view
    float overall = 0;  ///< the same share over all cells with contrast in view, shared ones too
    int allCells = 0;
};

/// Compares what the frame shows where the homography puts the page with the page itself, cell by cell. The cells
/// that belong to this page alone decide whether it is this page and not another with the same headers, footers and
/// price boxes; all cells with contrast decide whether it is the whole page and not a picture it shares. A frame
/// smeared by motion or out of focus is compared with the page blurred as the frame is: the direction of a smear is
/// the one along which the frame has lost most of the page's detail, and of the page blurred by a few lengths along
/// it (and by a few round blurs) the one that the frame looks most like is compared.
Appearance CompareAppearance(const FramePyramid& frame, const PageTarget& page, const cv::Matx33d& homography);

/// A cell of the appearance grid that can be compared (in view, not hidden, with contrast where it is not the page's
/// own), and whether it looks as the page does.
struct CellLook {
    int x = 0, y = 0;
    bool own = false;
    bool same = false;
};

/// The cells that `CompareAppearance` counts, each with its verdict against the sharp page.
std::vector<CellLook> LookOfCells(const FramePyramid& frame, const PageTarget& page, const cv::Matx33d& homography);

/// The page as a frame smeared by motion shows it: its reference picture blurred along `travel`, the page's own
/// motion in reference pixels while the frame was exposed, and its points and cells as they are.
PageTarget SmearedPage(const PageTarget& page, cv::Point2d travel);

/// The frame as the appearance check sees the page under the homography: warped into the page's reference from the
/// halving of the frame nearest the page's scale, and shrunk to the appearance grid, beyond the frame's edge as
/// `border` (an OpenCV border mode) fills it. `inView`, when given, is set to where the grid lies in view, a little
/// inside the edge.
cv::Mat SeenOnAppearanceGrid(const FramePyramid& frame, const PageTarget& page, const cv::Matx33d& homography,
                             int border, cv::Mat* inView = nullptr);

/// Whether a cell of the appearance grid lies wholly in a frame of `frame` pixels under the homography.
bool CellInView(const cv::Matx33d& homography, int cellX, int cellY, cv::Size frame);

/// Whether the homography puts the page down as a convex, not too small, not too thin quadrilateral.
bool IsSaneQuad(const cv::Matx33d& homography, const PageTarget& page, cv::Size frame);

/// The page's corners under a homography: top left, top right, bottom right, bottom left.
std::vector<cv::Point2f> QuadOf(const cv::Matx33d& homography, const PageTarget& page);

}  // namespace KIVO::Vision
