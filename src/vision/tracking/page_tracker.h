#pragma once

#include <array>
#include <memory>
#include <vector>

#include <opencv2/core.hpp>

#include "vision/tracking/page_aligner.h"
#include "vision/tracking/page_pose.h"
#include "vision/tracking/page_screening.h"
#include "vision/tracking/target_set.h"

namespace KIVO::Vision {

struct Features;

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
        bool moving = false;                       ///< whether `previous` is known, for predicting the next place
        cv::Matx33d earlier = cv::Matx33d::eye();  ///< the place before `previous`
        bool steady = false;                       ///< whether `earlier` is known, for the change of the step
    };

    /// A page lost from view a moment ago, to be looked for again where it went.
    struct Lost {
        int page;
        cv::Matx33d homography;  ///< where it was last seen
        cv::Matx33d step;        ///< how it moved in its last frame: the next place is `step * homography`
        long frame;              ///< when it was last seen
        bool entering = false;   ///< whether it was last seen coming back into view, too little of it to report
    };

    void Follow(const FramePyramid& frame, const CameraModel& camera);
    /// A page that a search found, to be followed from the next frame on: moving, when where it was lost tells how.
    Followed FoundAnew(int page, const cv::Matx33d& homography, const PagePose& pose) const;
    /// Aligns a moving page from `guess`, the place that its motion from `from` predicts, against the page smeared as
    /// that motion smears it in the frame, and searching the further the faster it moves.
    bool Track(const FramePyramid& frame, int page, const cv::Matx33d& from, cv::Matx33d& guess, PagePose& pose,
               const CameraModel& camera, bool checkLook, bool followed) const;
    /// `Track` for a page that the guess may have missed by several times the reach of an alignment: aligned first at
    /// a quarter of its size from `guess`, then as `Track` aligns it from there.
    bool TrackCoarse(const FramePyramid& frame, int page, const cv::Matx33d& from, cv::Matx33d& guess, PagePose& pose,
                     const CameraModel& camera, bool checkLook, bool followed) const;
    /// `Track` of a lost page where it was last seen: whether it lines up from `guess` there (`placed` is then where
    /// it lies) and, in `told`, whether it also shows enough of itself to be told by its cells (`guess` is then where).
    bool TrackWhereLeft(const FramePyramid& frame, int page, const cv::Matx33d& from, cv::Matx33d& guess,
                        cv::Matx33d& placed, PagePose& pose, const CameraModel& camera, bool& told) const;
    /// Whether the page lines up from `guess` at half size on a few of its points: the cheap first look at a page that
    /// is most often not there, before it is aligned in full.
    bool LinesUp(const FramePyramid& frame, const PageTarget& target, const cv::Matx33d& guess, int searchLevels) const;
    /// `LinesUp` for a page moving from `from` to `guess`, against its picture smeared as that motion smears it.
    bool MayLineUp(const FramePyramid& frame, int page, const cv::Matx33d& from, const cv::Matx33d& guess) const;
    /// The page smeared by `smear` reference pixels, as `SmearedPage` makes it. A page lost a while ago is looked for
    /// where it was last seen, smeared by its last step, on every frame with nothing followed: its smeared picture is
    /// made once and kept.
    PageTarget Smeared(int page, cv::Point2d smear) const;
    /// Looks for the pages lost a moment ago where their motion would have taken them, and where they were last seen.
    void Recover(const FramePyramid& frame, const CameraModel& camera);
    /// Looks for the facing page of a lone followed page where the spread would put it.
    void LookBeside(const FramePyramid& frame, const CameraModel& camera);
    void Detect(const FramePyramid& frame, const cv::Mat& grey, const CameraModel& camera, bool still);
    /// Looks for new pages by the features of one level of the frame, where `mask` allows, matching at most
    /// `candidates` pages and aligning each on at most `maxPoints` points when above 0.
    /// The pages in `first` are matched before and besides those that the index ranks; the features are found over
    /// `scales` scales, unless `given` brings them (in full-frame pixels); `ranked`, when given, is what `RankPages`
    /// gives for them.
    void Search(const FramePyramid& frame, const CameraModel& camera, cv::Mat mask, int level, int count,
                int candidates, int maxPoints, const std::vector<int>& first = {}, int scales = 8,
                bool reidentify = false, const Features* given = nullptr, const std::vector<int>* ranked = nullptr);
    /// The pages to match against the features of a search: those that the index ranks by clear votes and, when
    /// `nearestToo`, besides them the pages of most nearest stored features.
    std::vector<int> RankStillPages(const Features& features, int candidates, bool nearestToo) const;
    /// Looks for a page too small for the full frame's features where the frame's corners crowd most, in a window
    /// enlarged twice.
    void SearchEnlarged(const FramePyramid& frame, const CameraModel& camera);
    /// Looks for a page in a video frame with nothing followed that the camera smeared far along a line, as a fast
    /// hand smears a page from the first frame it is seen: by the features of the halved frame shrunk along the smear,
    /// which shortens it, fitted where a corner found anywhere on its streak agrees.
    void SearchSmeared(const FramePyramid& frame, const CameraModel& camera);
    /// Which part of the thorough search of video with nothing followed this frame makes: the halvings of the frame
    /// that it searches, or -1 on a frame of the quick searches alone.
    int ThoroughPart() const;
    static bool StandsOut(const Screening& screened, float least, float ratio);
    /// Whether a refused page that the screening picked out shows few of its own cells but looks as it does nearly
    /// everywhere.
    static bool LooksKnown(const Appearance& look, const PageTarget& page);
    /// Whether a refused page posed where an earlier candidate's pose was already screened is screened again under
    /// its own pose: a candidate aligned loosely on the furniture puts the pages a little off, and a page in glare
    /// that shows few of its own cells, each as it should, stands out only under its own.
    static bool RescreenOwnPose(const FramePyramid& frame, const PageTarget& page, const cv::Matx33d& homography);
    bool IsFollowed(int page) const;
    /// Aligns the page from the guess, on at most `maxPoints` of its points when above 0, and checks its geometry and,
    /// when `checkLook`, its appearance; a `followed` page needs to show less of itself than a page found anew.
    /// The page is compared as `seenAs` shows it when given (smeared by motion). `posed`, when given, is set when the
    /// page aligned and took a pose, whatever its appearance; the homography is then the aligned one.
    bool Accept(const FramePyramid& frame, int page, cv::Matx33d& homography, PagePose& pose, const CameraModel& camera,
                int searchLevels, bool checkLook = true, int maxPoints = 0, bool followed = false,
                const PageTarget* seenAs = nullptr, bool* posed = nullptr) const;

    /// Accepts a page that the frame smears by motion: the page is aligned against and compared with its picture
    /// smeared as the frame shows a smear, carried onto the page under the guess. `homography` and `pose` are set
    /// only when it is accepted.
    bool AcceptSmeared(const FramePyramid& frame, int page, const cv::Matx33d& guess, cv::Matx33d& homography,
                       PagePose& pose, const CameraModel& camera, int maxPoints) const;

    /// Accepts a page that a still shows soft all over, out of focus or smeared along a bent path: the page is
    /// blurred round until it is as soft as the frame where the guess puts it, aligned against that picture at half
    /// size first, where the blur is half as wide, then at its own size, and compared with it. `homography` and
    /// `pose` are set only when it is accepted.
    bool AcceptSoft(const FramePyramid& frame, int page, const cv::Matx33d& guess, cv::Matx33d& homography,
                    PagePose& pose, const CameraModel& camera, int maxPoints) const;

    /// Accepts a page lost a while ago that a search of video finds coming back into view too smeared to align from
    /// its candidate's homography: it comes back the way it left and about as fast, so it is aligned against its
    /// picture smeared along its last step, first at a quarter of its size, as a followed page that its guess missed
    /// is. `homography`, `previous` (where that motion put it a frame before) and `pose` are set only when it is
    /// accepted.
    bool AcceptReturning(const FramePyramid& frame, int page, const cv::Matx33d& guess, cv::Matx33d& homography,
                         cv::Matx33d& previous, PagePose& pose, const CameraModel& camera) const;

    std::shared_ptr<const TargetSet> _set;
    PageScreening _screening;
    std::vector<Followed> _followed;
    std::vector<Lost> _lost;  ///< oldest first
    /// Pages lost longer ago than they are looked for, and how they left: one that a search finds coming back, too
    /// smeared to align, is aligned as `AcceptReturning` aligns it. Oldest first.
    std::vector<Lost> _gone;
    /// The smeared pictures made last, for the pages looked for with the same smear frame after frame.
    struct SmearedCopy {
        int page = -1;
        cv::Point2d smear;
        PageTarget picture;
    };
    mutable std::array<SmearedCopy, 4> _smeared;
    mutable size_t _nextSmeared = 0;
    long _frame = 0;
    long _idle = 0;  ///< video frames in a row without a page
    /// Whether the frame being processed is a still.
    bool _still = false;
    /// The smear that frame `_smearFrame` shows, found when a page in it is first accepted as smeared.
    mutable long _smearFrame = -1;
    mutable cv::Point2d _smear;
    /// The halved frame that `SearchSmeared` last looked at, and which frame it was: a part of the next frame that did
    /// not change since did not move, and whatever smear it seems to show is the table's lines.
    cv::Mat _lastHalf;
    long _lastHalfFrame = -1;
    /// The share of the time between frames that the camera exposes a frame for, as the smears of followed pages show.
    double _exposure = 0.5;
};

}  // namespace KIVO::Vision
