#pragma once

#include <memory>
#include <vector>

#include <opencv2/core.hpp>

#include "vision/tracking/page_aligner.h"
#include "vision/tracking/page_pose.h"
#include "vision/tracking/target_set.h"

namespace KIVO::Vision {

/// A page in view in one frame.
struct PageSighting {
    int page = -1;           ///< index into the data set's pages
    cv::Matx33d homography;  ///< reference pixels to frame pixels
    PagePose pose;
    std::array<cv::Point2d, 4> corners;  ///< projected from the pose: top left, top right, bottom right, bottom left
};

/// Finds the pages of one data set in camera frames and follows them. Not for several threads at once: one tracker
/// belongs to one worker.
class PageTracker {
public:
    explicit PageTracker(std::shared_ptr<const TargetSet> set);

    /// The pages in this 8-bit grey frame. As video, pages found before are followed from where they were and new
    /// pages are looked for now and then; as a still, every page is looked for afresh. A frame too small or too flat
    /// to show a page finds nothing.
    std::vector<PageSighting> Process(const cv::Mat& grey, double focal, bool still = false);

    /// Forgets the pages being followed, as after a pause.
    void Reset();

    const TargetSet& Targets() const { return *_set; }

private:
    struct Followed {
        int page;
        cv::Matx33d homography, previous;
        PagePose pose;
        bool moving = false;  ///< whether `previous` is known, for predicting the next place
    };

    void Follow(const FramePyramid& frame, const CameraModel& camera);
    /// Looks for the facing page of a lone followed page where the spread would put it.
    void LookBeside(const FramePyramid& frame, const CameraModel& camera);
    void Detect(const FramePyramid& frame, const cv::Mat& grey, const CameraModel& camera, bool still);
    /// Looks for new pages by the features of one level of the frame, where `mask` allows, matching at most
    /// `candidates` pages and aligning each on at most `maxPoints` points when above 0.
    void Search(const FramePyramid& frame, const CameraModel& camera, cv::Mat mask, int level, int count,
                int candidates, int maxPoints, bool reidentify = false);
    /// The page of the set whose own cells the frame shows best under the pose of a page of a layout, with the mean
    /// correlation of its own cells in view and the next best page's.
    struct Screening {
        int page = -1;
        float score = 0, next = 0;
    };
    /// Scores every page of the set by its own cells alone under the pose of `layoutPage`: the page in view shares
    /// the layout's furniture, and so its pose.
    Screening Screen(const FramePyramid& frame, const cv::Matx33d& homography, int layoutPage) const;
    static bool StandsOut(const Screening& screened, float least, float ratio);
    /// Whether a refused page that the screening picked out shows few of its own cells but looks as it does nearly
    /// everywhere.
    static bool LooksKnown(const Appearance& look, const PageTarget& page);
    bool IsFollowed(int page) const;
    /// Aligns the page from the guess, on at most `maxPoints` of its points when above 0, and checks its geometry and,
    /// when `checkLook`, its appearance; a `followed` page needs to show less of itself than a page found anew.
    /// `posed`, when given, is set when the page aligned and took a pose, whatever its appearance; the homography is
    /// then the aligned one.
    bool Accept(const FramePyramid& frame, int page, cv::Matx33d& homography, PagePose& pose, const CameraModel& camera,
                int searchLevels, bool checkLook = true, int maxPoints = 0, bool followed = false,
                bool* posed = nullptr) const;

    std::shared_ptr<const TargetSet> _set;
    /// Each page's appearance picture, and for each of its cells one over the spread of its grey values (0 where the
    /// cell is not the page's own or is flat), for screening pages under a shared pose.
    std::vector<cv::Mat> _looks;
    std::vector<std::vector<float>> _cellScales;
    std::vector<Followed> _followed;
    long _frame = 0;
    long _idle = 0;  ///< video frames in a row without a page
};

}  // namespace KIVO::Vision
