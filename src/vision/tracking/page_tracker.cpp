#include "vision/tracking/page_tracker.h"

#include <algorithm>
#include <array>
#include <cmath>

#include <opencv2/imgproc.hpp>

#include "vision/tracking/bunched_matches.h"
#include "vision/tracking/cover_check.h"
#include "vision/tracking/dim_frame.h"
#include "vision/tracking/frame_smear.h"
#include "vision/tracking/motion_smear.h"
#include "vision/tracking/page_aligner.h"
#include "vision/tracking/page_detector.h"
#include "vision/tracking/page_features.h"

namespace KIVO::Vision {
namespace {

constexpr int MIN_SIDE = 64;  ///< pixels: a smaller frame shows no page
constexpr int VIDEO_FEATURES = 600;
/// Features of a full-size video frame, over few scales: it is looked at for pages too small for the half size.
constexpr int FULL_VIDEO_FEATURES = 500;
constexpr int FULL_VIDEO_SCALES = 3;
/// Video with nothing followed is searched as thoroughly as a still from its third idle frame and then from every
/// 24th: a page that the quick searches miss (far, steep, in glare) is found within a second. The search is made in
/// parts over three frames, so that no frame costs the whole of it: on the first two, the size that the quick search
/// would look at (full and half by turns) is searched thoroughly instead; on the third, the quick search is followed
/// by a search at quarter size, for a page close before the camera.
constexpr long THOROUGH_FIRST = 3;
constexpr long THOROUGH_EVERY = 24;
/// The features that a still, and a thorough search in video, finds at full, half and quarter size.
constexpr std::array<int, 3> THOROUGH_FEATURES = {2500, 1200, 600};
constexpr int CANDIDATES = 8;
/// Pages of a still's nearest stored features matched besides those that the index ranks by clear votes.
constexpr int STILL_NEAREST = 3;
/// Video matches fewer candidate pages a frame: one missed now is looked for again in the next.
constexpr int VIDEO_CANDIDATES = 2;
constexpr int LOOK_EVERY = 4;  ///< frames between appearance checks of a followed page
/// Shares of the cells in view that must look as the page does: of its own cells, which a hand may cover, and of all
/// its cells with contrast. A page of another edition fails the first, a page that shares a picture the second.
constexpr float MIN_OWN_APPEARANCE = 0.62f;
constexpr float MIN_APPEARANCE = 0.76f;
/// A page that things on the table cover in part shows less of itself: it may pass by these lower shares when 40 %
/// of its points in view align, so that what differs lies in patches and not all over the page, and when it shows
/// twice the cells of its own that a page needs, so that a few cells of a shared layout cannot carry it.
constexpr float MIN_OWN_COVERED = 0.45f;
constexpr float MIN_COVERED = 0.55f;
constexpr float MIN_ALIGNED_COVERED = 0.4f;
/// A page found anew in a still whose own cells look as it does at the full own share, and whose differing cells lie
/// in a patch or two with the page clear around them, is told from the pages of its layout by its own cells: what
/// brings down the share of all its cells is a thing over its furniture, which also keeps many of its points from
/// aligning. Of those in view this share must align. Pages of another edition, frames without a page and pages that
/// share a picture stay far under the full own share; a page smeared all over is not clear around any patch, and is
/// compared with its smeared picture instead.
constexpr float MIN_ALIGNED_OWN_SHOWN = 0.3f;
/// Things on the table do not choose which cells they cover: a covered page shows about as large a share of its own
/// cells as of all its cells. A page of another edition that shares the layout and a picture or two matches those in
/// full and its own cells only in part, so its own share falls further below the share of all.
constexpr float MAX_COVERED_GAP = 0.22f;
/// The share of a page's area that must lie in view for the covered shares to apply. A page that is both covered and
/// partly out of view shows too little of its furniture to tell it from a photograph on the table that one of its
/// pictures was cut from, seen so large that the page's header and footer would lie out of view.
constexpr double MIN_COVERED_IN_VIEW = 0.75;
/// The share of its points in view that must align for a covered page to be judged around the things on it. A page
/// outside the set that shares a picture with one in it, its other pictures taken for a patch or two of cover, aligns
/// on that picture and the furniture alone.
constexpr float MIN_ALIGNED_AROUND_COVER = 0.5f;
/// Cells of its own that a followed page must show.
constexpr int FOLLOWED_CELLS = 3;
constexpr int MAX_PAGES = 2;  ///< an open spread
/// A followed page is aligned on this many of its points: enough for a steady pose, few enough for the frame time.
constexpr int FOLLOW_POINTS = 120;
/// Beside one followed page, new pages are looked for by their features on one frame in this many: on the frame after
/// a look for the facing page, as the two together would make one slow frame, and on none that checks the followed
/// page's cells (every fourth frame, so the search's frame is odd).
constexpr long SEARCH_BESIDE_EVERY = 30;
constexpr long SEARCH_BESIDE_AT = 1;
/// The share of a facing page that must lie in view where the spread would put it for it to be tried there.
constexpr double MIN_FACING_IN_VIEW = 0.2;

/// The shares of the time between frames that a camera may expose a frame for; and the reference pixels of travel
/// between frames above which a followed page's smear tells which.
const std::vector<double> EXPOSURE_SHARES = {0.25, 0.5, 0.75, 1.0};
constexpr double EXPOSURE_TRAVEL = 6;
/// Reference pixels of smear below which a moving page is aligned against its sharp self.
constexpr double MIN_SMEAR = 3;
/// The share of a page's fine detail along the smear above which the frame is too sharp there to be smeared.
constexpr double MAX_SMEARED_DETAIL = 0.5;
/// The longest smear of a still that a page is looked for under, as a share of its reference's shorter side.
constexpr double MAX_SMEAR_SHARE = 0.25;
/// The round blur, in reference pixels, below which a frame is sharp enough to be aligned against the sharp page.
constexpr double MIN_SOFT_RADIUS = 1.5;
/// Reference pixels of smear beyond which a followed page's cells are not compared, and beyond which it is aligned
/// at half size.
constexpr double LOOK_SMEAR = 6;
constexpr double SHRINK_SMEAR = 8;
/// The shares of its last step at which a lost page that comes back is looked for smeared: as fast as it left, and
/// slower.
constexpr std::array<double, 2> RETURNING_PACES = {1.0, 0.6};
/// The shrinking of a followed page that no guess lines up, to look for it further off.
constexpr int COARSE_SHRINK = 4;
/// Frames for which a lost page is looked for where its last motion would have taken it, and for which it is
/// remembered at all.
constexpr long COAST_FRAMES = 3;
constexpr long LOST_FRAMES = 60;
/// Frames for which how a lost page left is kept after that, and for how many pages: a page that a search finds
/// coming back is aligned as smeared by how it left, which costs only when it is found.
constexpr long GONE_FRAMES = 150;
constexpr size_t MAX_GONE = 2;
/// The share of a lost page that must lie in view where it would be for it to be tried there.
constexpr double MIN_LOST_IN_VIEW = 0.1;
/// A page that is most often not where it is looked for (a lost page where it was last seen, a facing page where the
/// spread would put it) is first aligned at this shrinking on this many points, and in full only when it lines up so.
constexpr int ROUGH_SHRINK = 2;
constexpr int ROUGH_POINTS = 40;
/// Under the pose of a layout's page that its own cells refused, the mean correlation of its own cells that another
/// page must reach to be tried in full; it must also stand above every other page of the set by half as much.
constexpr float MIN_SCREENED = 0.6f;
/// A refused page that the screening finds far above every other page, by this mean correlation and this many times
/// the next page's, is the page in view: it may show fewer of its own cells than a page found anew needs, as when
/// the camera is so close that little of it is in view, when nearly all that it shows looks as it does.
constexpr float MIN_KNOWN = 0.5f;
constexpr float KNOWN_RATIO = 1.5f;
constexpr float MIN_APPEARANCE_FEW_OWN = 0.9f;

/// How far from where its homography puts it a feature found `level` halvings down may lie and still agree, in frame
/// pixels: a corner found at a coarse scale is placed to a fraction of that scale's pixel, so a page close before the
/// camera, found at half or quarter size, is fitted to 2.5 of its level's pixels, and never to fewer than 5 of the
/// frame's.
double MatchReach(int level) {
    return std::max(5.0, 2.5 * (1 << level));
}

/// A candidate that the index puts where a refused page of its layout was aligned and all pages were screened, each
/// of its corners within SAME_PLACE of the page's diagonal, is refused there without being aligned when its own cells
/// scored below MAX_SCREENED_REFUSED under that pose: the furniture's pose puts it where it would lie, and its own
/// cells do not look as it does. The pages found under such a pose score 0.8 and more; the pages refused there
/// after their alignment, at most 0.47 (0.19 with the 200-page set).
constexpr double SAME_PLACE = 0.05;
constexpr float MAX_SCREENED_REFUSED = 0.3f;

/// Two layout poses that overlap by more than this share are one: the pages are screened under it once.
constexpr double SAME_POSE = 0.8;

/// Two pages whose quads overlap by more than this share of the smaller are one place: only the better stays.
constexpr double MAX_OVERLAP = 0.25;

/// The cells of its own that a page found anew must show: half of its own, at least three and at most MIN_OWN_CELLS.
int OwnCellsNeeded(const PageTarget& page) {
    const auto own = std::count(page.distinctiveCells.begin(), page.distinctiveCells.end(), 1);
    return static_cast<int>(std::clamp<long>(own / 2, 3, MIN_OWN_CELLS));
}

/// Whether a page found anew shows its furniture (the cells with contrast that it shares with other pages: its
/// header, footer and price boxes) as it should where the furniture is in view and not hidden: half of those cells, or
/// MIN_OWN_CELLS of them when more are in view. A hand or a toy hides some of it, glare blanks it, and a page close
/// before the camera may have it out of view; but the page's pictures alone, as a poster or a photograph on the table
/// shows them, match its own cells and none of the furniture that should lie around them.
bool ShowsFurniture(const Appearance& look) {
    const int furniture = look.allCells - look.cells;
    const long alike = std::lround(look.overall * look.allCells) - std::lround(look.score * look.cells);
    return alike >= std::min(MIN_OWN_CELLS, furniture / 2);
}

/// Whether two quads of a page put each of its corners within SAME_PLACE of the second's diagonal of each other.
bool SamePlace(const std::vector<cv::Point2f>& a, const std::vector<cv::Point2f>& b) {
    const double diagonal = std::max(cv::norm(b[0] - b[2]), cv::norm(b[1] - b[3]));
    for (size_t i = 0; i < a.size(); ++i) {
        if (cv::norm(a[i] - b[i]) > SAME_PLACE * diagonal) return false;
    }
    return true;
}

double Overlap(const std::vector<cv::Point2f>& a, const std::vector<cv::Point2f>& b) {
    std::vector<cv::Point2f> common;
    const double area = cv::intersectConvexConvex(a, b, common);
    const double smaller = std::min(std::abs(cv::contourArea(a)), std::abs(cv::contourArea(b)));
    return smaller > 0 ? area / smaller : 1;
}

/// The page at a `factor` of its size, to be aligned at a coarser scale of the frame when a smear leaves no detail
/// finer than that. Its cells no longer fit its picture: it is aligned only.
PageTarget ShrunkPage(const PageTarget& page, int factor) {
    PageTarget shrunk = page;
    shrunk.reference = cv::Mat();
    cv::resize(page.reference, shrunk.reference, {page.reference.cols / factor, page.reference.rows / factor}, 0, 0,
               cv::INTER_AREA);
    const float scale = 1.0f / factor;
    for (cv::Point2f& corner : shrunk.corners)
        corner = (corner + cv::Point2f(0.5f, 0.5f)) * scale - cv::Point2f(0.5f, 0.5f);
    return shrunk;
}

std::vector<cv::Point2f> ViewOf(cv::Size size) {
    return {{0, 0}, {float(size.width), 0}, {float(size.width), float(size.height)}, {0, float(size.height)}};
}

/// The share of the page's area that the homography puts in a frame of `size`.
double ShareInView(const cv::Matx33d& homography, const PageTarget& page, cv::Size size) {
    const auto quad = QuadOf(homography, page);
    std::vector<cv::Point2f> common;
    const double area = std::abs(cv::contourArea(quad));
    return area > 0 ? cv::intersectConvexConvex(quad, ViewOf(size), common) / area : 0;
}

/// How far the page travels on itself from one place to the next: where the point at its centre in the first place
/// lies on the page in the second, in reference pixels.
cv::Point2d TravelOnPage(const cv::Matx33d& from, const cv::Matx33d& to, const PageTarget& page) {
    const cv::Point2d centre(page.reference.cols / 2.0, page.reference.rows / 2.0);
    const cv::Vec3d moved = to.inv() * from * cv::Vec3d(centre.x, centre.y, 1);
    if (std::abs(moved[2]) < 1e-12) return {};
    return cv::Point2d(moved[0] / moved[2], moved[1] / moved[2]) - centre;
}

}  // namespace

PageTracker::PageTracker(std::shared_ptr<const TargetSet> set) : _set(std::move(set)), _screening(*_set) {
    KeepOpenCvOnCallingThread();
}

void PageTracker::Reset() {
    _followed.clear();
    _lost.clear();
    _gone.clear();
    _lastHalfFrame = -1;
}

bool PageTracker::Accept(const FramePyramid& frame, int page, cv::Matx33d& homography, PagePose& pose,
                         const CameraModel& camera, int searchLevels, bool checkLook, int maxPoints, bool followed,
                         const PageTarget* seenAs, bool* posed) const {
    if (posed) *posed = false;
    const PageTarget& target = seenAs ? *seenAs : _set->pages[page];
    if (!IsSaneQuad(homography, target, frame.Size())) return false;
    const auto aligned = AlignPage(frame, target, homography, searchLevels, maxPoints);
    if (!aligned || !IsSaneQuad(aligned->homography, target, frame.Size())) return false;
    const auto rough = PoseFromHomography(aligned->homography, target, camera);
    const auto fitted =
        rough ? PoseFromPoints(aligned->pagePoints, aligned->framePoints, target, camera, *rough) : std::nullopt;
    if (!fitted) return false;
    homography = aligned->homography;
    pose = *fitted;
    if (posed) *posed = true;
    if (!checkLook) return true;
    // A page followed from frame to frame is known: a few of its cells tell whether it is still there, as when the
    // camera comes so close that only a corner of it is in view.
    const int needed = followed ? FOLLOWED_CELLS : OwnCellsNeeded(target);
    const auto looksAlike = [&](const Appearance& look) {
        if (look.cells < needed || look.allCells < needed || (!followed && !ShowsFurniture(look))) return false;
        if (look.score >= MIN_OWN_APPEARANCE && look.overall >= MIN_APPEARANCE) return true;
        const bool covered =
            (followed || (look.cells >= 2 * needed && look.overall - look.score <= MAX_COVERED_GAP &&
                          ShareInView(aligned->homography, target, frame.Size()) >= MIN_COVERED_IN_VIEW)) &&
            look.score >= MIN_OWN_COVERED && look.overall >= MIN_COVERED;
        if (!covered) return false;
        if (aligned->inliers >= MIN_ALIGNED_COVERED * aligned->tried) return true;
        // A page found anew in a still that shows its own cells in full, and what differs in a patch or two with the
        // page clear around them, may have fewer of its points aligned. Video looks for it again in the next frame: a
        // page found on fewer of its points in a smeared frame lies too loosely to be followed from there.
        return _still && !followed && look.score >= MIN_OWN_APPEARANCE &&
               aligned->inliers >= MIN_ALIGNED_OWN_SHOWN * aligned->tried &&
               ClearAroundCover(LookOfCells(frame, target, aligned->homography), target.CellGrid(), needed);
    };
    // A page found anew that things on the table cover in a patch or two, textured so that its cells there differ,
    // may show fewer of its own cells than the covered share when what shows around the patches is clearly the page.
    // The gap between its own share and the share of all its cells holds as for any covered page: a page of another
    // edition whose differing pictures lie together as one patch keeps the furniture and matches few of its own cells.
    const auto clearAroundCover = [&](const Appearance& look) {
        return !followed && look.cells >= 2 * needed && look.overall >= MIN_COVERED &&
               look.overall - look.score <= MAX_COVERED_GAP && ShowsFurniture(look) &&
               aligned->inliers >= MIN_ALIGNED_AROUND_COVER * aligned->tried &&
               ShareInView(aligned->homography, target, frame.Size()) >= MIN_COVERED_IN_VIEW &&
               ClearAroundCover(LookOfCells(frame, target, aligned->homography), target.CellGrid(), needed);
    };
    const Appearance look = CompareAppearance(frame, target, aligned->homography);
    return looksAlike(look) || clearAroundCover(look);
}

bool PageTracker::AcceptSmeared(const FramePyramid& frame, int page, const cv::Matx33d& guess, cv::Matx33d& homography,
                                PagePose& pose, const CameraModel& camera, int maxPoints) const {
    if (!IsSaneQuad(guess, _set->pages[page], frame.Size())) return false;
    if (_smearFrame != _frame) _smearFrame = _frame, _smear = SmearInFrame(frame);
    if (_smear == cv::Point2d()) return false;
    const cv::Point2d smear = SmearOnPage(_smear, guess, _set->pages[page]);
    // A guess that puts the page so small or so steep that the frame's smear covers much of it is no smeared page.
    const double reach = MAX_SMEAR_SHARE * std::min(_set->pages[page].reference.cols, _set->pages[page].reference.rows);
    if (!(cv::norm(smear) >= MIN_SMEAR && cv::norm(smear) <= reach)) return false;
    // Nor is one where the frame keeps the page's detail along the smear: most frames show some lines that look so.
    if (DetailKept(frame, _set->pages[page], guess, smear) > MAX_SMEARED_DETAIL) return false;
    const PageTarget smeared = SmearedPage(_set->pages[page], smear);
    cv::Matx33d aligned = guess;
    PagePose posed;
    if (!Accept(frame, page, aligned, posed, camera, 1, true, maxPoints, false, &smeared)) return false;
    homography = aligned;
    pose = posed;
    return true;
}

bool PageTracker::AcceptSoft(const FramePyramid& frame, int page, const cv::Matx33d& guess, cv::Matx33d& homography,
                             PagePose& pose, const CameraModel& camera, int maxPoints) const {
    const PageTarget& target = _set->pages[page];
    // Video looks for a page again in the next frame, and has no time for it in this one.
    if (!_still || !IsSaneQuad(guess, target, frame.Size())) return false;
    const double radius = SoftnessOnPage(frame, target, guess);
    if (radius < MIN_SOFT_RADIUS) return false;
    const PageTarget soft = SoftPage(target, radius);
    // Half-size reference pixels to the reference's.
    const cv::Matx33d up(2, 0, 0.5, 0, 2, 0.5, 0, 0, 1);
    cv::Matx33d coarse = guess * up, placed = guess;
    const PageTarget shrunk = ShrunkPage(soft, 2);
    PagePose posed;
    if (Accept(frame, page, coarse, posed, camera, 2, false, maxPoints, false, &shrunk)) placed = coarse * up.inv();
    if (!Accept(frame, page, placed, posed, camera, 1, true, maxPoints, false, &soft)) return false;
    homography = placed;
    pose = posed;
    return true;
}

bool PageTracker::AcceptReturning(const FramePyramid& frame, int page, const cv::Matx33d& guess,
                                  cv::Matx33d& homography, cv::Matx33d& previous, PagePose& pose,
                                  const CameraModel& camera) const {
    if (_still) return false;
    const auto ofPage = [&](const Lost& l) { return l.page == page; };
    const Lost* lost = nullptr;
    if (const auto recent = std::find_if(_lost.begin(), _lost.end(), ofPage); recent != _lost.end()) {
        lost = &*recent;
    } else if (const auto gone = std::find_if(_gone.begin(), _gone.end(), ofPage); gone != _gone.end()) {
        lost = &*gone;
    }
    if (!lost || _frame - lost->frame > GONE_FRAMES) return false;
    // The last step's travel in the frame, where the page was last seen; coming back, it moves the other way (a page
    // last seen coming back moves on as its step goes).
    const PageTarget& target = _set->pages[page];
    const cv::Vec3d centre(target.reference.cols / 2.0, target.reference.rows / 2.0, 1);
    const cv::Vec3d at = lost->homography * centre, next = lost->step * at;
    if (std::abs(at[2]) < 1e-12 || std::abs(next[2]) < 1e-12) return false;
    const cv::Point2d travel = cv::Point2d(next[0] / next[2] - at[0] / at[2], next[1] / next[2] - at[1] / at[2]) *
                               (lost->entering ? -1.0 : 1.0);
    // It may come back slower than it left: it is looked for smeared by the whole of that step, and by a part of it.
    for (const double share : RETURNING_PACES) {
        const cv::Point2d step = travel * share;
        if (cv::norm(step) * _exposure < MIN_SMEAR) continue;
        const cv::Matx33d back(1, 0, step.x, 0, 1, step.y, 0, 0, 1);
        cv::Matx33d placed = guess;
        PagePose posed;
        if (!TrackCoarse(frame, page, back * guess, placed, posed, camera, true, false)) continue;
        homography = placed;
        previous = back * placed;
        pose = posed;
        return true;
    }
    return false;
}

bool PageTracker::Track(const FramePyramid& frame, int page, const cv::Matx33d& from, cv::Matx33d& guess,
                        PagePose& pose, const CameraModel& camera, bool checkLook, bool followed) const {
    const cv::Point2d travel = TravelOnPage(from, guess, _set->pages[page]);
    if (cv::norm(travel) * _exposure < MIN_SMEAR)
        return Accept(frame, page, guess, pose, camera, 3, checkLook, FOLLOW_POINTS, followed);
    const PageTarget smeared = Smeared(page, travel * _exposure);
    // A followed page smeared further than its cells can be told apart by is checked once it slows down; smeared
    // further still, it is aligned at half size, where the smear is half as long.
    if (followed && cv::norm(travel) * _exposure > LOOK_SMEAR) checkLook = false;
    if (!checkLook && cv::norm(travel) * _exposure > SHRINK_SMEAR) {
        const PageTarget shrunk = ShrunkPage(smeared, 2);
        // Half-size reference pixels to the reference's.
        const cv::Matx33d up(2, 0, 0.5, 0, 2, 0.5, 0, 0, 1);
        cv::Matx33d coarse = guess * up;
        if (!Accept(frame, page, coarse, pose, camera, 3, false, FOLLOW_POINTS, followed, &shrunk)) return false;
        guess = coarse * up.inv();
        return true;
    }
    return Accept(frame, page, guess, pose, camera, 3, checkLook, FOLLOW_POINTS, followed, &smeared);
}

bool PageTracker::TrackCoarse(const FramePyramid& frame, int page, const cv::Matx33d& from, cv::Matx33d& guess,
                              PagePose& pose, const CameraModel& camera, bool checkLook, bool followed) const {
    const cv::Point2d travel = TravelOnPage(from, guess, _set->pages[page]);
    const PageTarget shrunk = ShrunkPage(SmearedPage(_set->pages[page], travel * _exposure), COARSE_SHRINK);
    // Coarse reference pixels to the reference's.
    const double f = COARSE_SHRINK;
    const cv::Matx33d up(f, 0, (f - 1) / 2, 0, f, (f - 1) / 2, 0, 0, 1);
    cv::Matx33d coarse = guess * up;
    if (!Accept(frame, page, coarse, pose, camera, 3, false, FOLLOW_POINTS, followed, &shrunk)) return false;
    cv::Matx33d placed = coarse * up.inv();
    if (!Track(frame, page, from, placed, pose, camera, checkLook, followed)) return false;
    guess = placed;
    return true;
}

bool PageTracker::LinesUp(const FramePyramid& frame, const PageTarget& target, const cv::Matx33d& guess,
                          int searchLevels) const {
    if (!IsSaneQuad(guess, target, frame.Size())) return false;
    const PageTarget shrunk = ShrunkPage(target, ROUGH_SHRINK);
    // Shrunk reference pixels to the reference's.
    const double f = ROUGH_SHRINK;
    const cv::Matx33d up(f, 0, (f - 1) / 2, 0, f, (f - 1) / 2, 0, 0, 1);
    return AlignPage(frame, shrunk, guess * up, searchLevels, ROUGH_POINTS).has_value();
}

bool PageTracker::MayLineUp(const FramePyramid& frame, int page, const cv::Matx33d& from,
                            const cv::Matx33d& guess) const {
    const cv::Point2d smear = TravelOnPage(from, guess, _set->pages[page]) * _exposure;
    return LinesUp(frame, cv::norm(smear) < MIN_SMEAR ? _set->pages[page] : Smeared(page, smear), guess, 3);
}

bool PageTracker::TrackWhereLeft(const FramePyramid& frame, int page, const cv::Matx33d& from, cv::Matx33d& guess,
                                 cv::Matx33d& placed, PagePose& pose, const CameraModel& camera, bool& told) const {
    told = false;
    const cv::Point2d smear = TravelOnPage(from, guess, _set->pages[page]) * _exposure;
    const bool sharp = cv::norm(smear) < MIN_SMEAR;
    const PageTarget seen = sharp ? _set->pages[page] : Smeared(page, smear);
    // Most frames do not show it where it left: a quick look at half size on a few points comes first.
    if (!LinesUp(frame, seen, guess, 3)) return false;
    if (cv::norm(smear) > SHRINK_SMEAR) {
        // Smeared so far, it lines up at half size, and is told by its cells at its own size.
        placed = guess;
        if (!Track(frame, page, from, placed, pose, camera, false, false)) return false;
        told = Track(frame, page, from, guess, pose, camera, true, false);
        return true;
    }
    // Otherwise lining up and being told take the same alignment: it is made once.
    cv::Matx33d aligned = guess;
    bool posed = false;
    told = Accept(frame, page, aligned, pose, camera, 3, true, FOLLOW_POINTS, false, sharp ? nullptr : &seen, &posed);
    if (!posed) return false;
    placed = aligned;
    if (told) guess = aligned;
    return true;
}

PageTarget PageTracker::Smeared(int page, cv::Point2d smear) const {
    for (const SmearedCopy& made : _smeared) {
        if (made.page == page && made.smear == smear) return made.picture;
    }
    PageTarget smeared = SmearedPage(_set->pages[page], smear);
    _smeared[_nextSmeared] = {page, smear, smeared};
    _nextSmeared = (_nextSmeared + 1) % _smeared.size();
    return smeared;
}

void PageTracker::Follow(const FramePyramid& frame, const CameraModel& camera) {
    std::vector<Followed> kept;
    for (Followed& followed : _followed) {
        // A page that moved keeps moving as it did: the guess is the last step applied once more, changed as it changed
        // from the step before, as a hand swings; then the last step alone; then the last place. The change is left out
        // for a page partly out of view, whose few points in view would line up as well a few pixels off.
        std::vector<cv::Matx33d> guesses;
        const cv::Matx33d step = followed.homography * followed.previous.inv();
        const auto quad = QuadOf(followed.homography, _set->pages[followed.page]);
        const bool inView = std::all_of(quad.begin(), quad.end(), [&](cv::Point2f p) {
            return p.x >= 0 && p.y >= 0 && p.x < frame.Size().width && p.y < frame.Size().height;
        });
        if (followed.moving && followed.steady && inView) {
            guesses.push_back(step * step * (followed.previous * followed.earlier.inv()).inv() * followed.homography);
        }
        if (followed.moving) guesses.push_back(step * followed.homography);
        guesses.push_back(followed.homography);
        cv::Matx33d found;
        PagePose pose;
        // A page that keeps its place by its geometry is still that page: its appearance is checked now and then.
        const bool checkLook = _frame % LOOK_EVERY == 0;
        bool ok = false;
        for (size_t i = 0; i < guesses.size() && !ok; ++i) {
            found = guesses[i];
            // From the last place, the motion that smears the frame is the last step.
            const bool still = i + 1 == guesses.size() && followed.moving;
            const cv::Matx33d& from = still ? followed.previous : followed.homography;
            // The guesses after the first are tried once it has failed, mostly on the frame on which the page is lost:
            // each is first looked at cheaply, and aligned in full only when it lines up so.
            if (i > 0 && !MayLineUp(frame, followed.page, from, found)) continue;
            ok = Track(frame, followed.page, from, found, pose, camera, checkLook, true);
            // A hand that turns or stops at once leaves the first guess far off: the page is looked for at a quarter
            // of its size around where its last step would take it, where the search reaches four times as far, and
            // then aligned from there; this finds it more often than the further guesses do.
            if (!ok && i == 0 && followed.moving) {
                found = step * followed.homography;
                ok = TrackCoarse(frame, followed.page, followed.homography, found, pose, camera, checkLook, true);
            }
        }
        if (!ok) {
            std::erase_if(_lost, [&](const Lost& lost) { return lost.page == followed.page; });
            _lost.push_back(
                {followed.page, followed.homography, followed.moving ? step : cv::Matx33d::eye(), _frame - 1});
            continue;
        }
        // Now and then, the smear of a page that moves fast tells how long the camera exposes a frame.
        const cv::Point2d travel = TravelOnPage(followed.homography, found, _set->pages[followed.page]);
        if (checkLook && cv::norm(travel) > EXPOSURE_TRAVEL) {
            const double share =
                ExposureShare(frame, _set->pages[followed.page], followed.homography, found, EXPOSURE_SHARES);
            _exposure = (_exposure + share) / 2;
        }
        kept.push_back({followed.page, found, followed.homography, pose, true, followed.previous, followed.moving});
    }
    _followed = std::move(kept);
}

void PageTracker::Recover(const FramePyramid& frame, const CameraModel& camera) {
    for (const Lost& lost : _lost) {
        if (_frame - lost.frame <= LOST_FRAMES) continue;
        std::erase_if(_gone, [&](const Lost& gone) { return gone.page == lost.page; });
        _gone.push_back(lost);
        if (_gone.size() > MAX_GONE) _gone.erase(_gone.begin());
    }
    std::erase_if(_lost, [&](const Lost& lost) {
        return _frame - lost.frame > LOST_FRAMES ||
               std::any_of(_followed.begin(), _followed.end(), [&](const Followed& f) { return f.page == lost.page; });
    });
    for (auto lost = _lost.rbegin(); lost != _lost.rend() && _followed.size() < MAX_PAGES; ++lost) {
        const long age = _frame - lost->frame;
        if (age < 2 && !lost->entering) continue;  // just now tried where it would be
        // Just lost, it is looked for where its motion would have taken it; later where it was last seen, as a page
        // that left the view comes back the way it went, and as fast, so smeared as it was.
        const bool coasting = age <= COAST_FRAMES;
        cv::Matx33d before = lost->step.inv() * lost->homography, guess = lost->homography;
        for (long i = 0; coasting && i < age; ++i) before = guess, guess = lost->step * guess;
        const PageTarget& target = _set->pages[lost->page];
        const auto quad = QuadOf(guess, target);
        if (!cv::isContourConvex(quad) || Overlap(quad, ViewOf(frame.Size())) < MIN_LOST_IN_VIEW) continue;
        if (std::any_of(_followed.begin(), _followed.end(), [&](const Followed& f) {
                return Overlap(quad, QuadOf(f.homography, _set->pages[f.page])) > MAX_OVERLAP;
            }))
            continue;
        PagePose pose;
        if (coasting) {
            if (Track(frame, lost->page, before, guess, pose, camera, true, true))
                _followed.push_back({lost->page, guess, before, pose, true});
            continue;
        }
        cv::Matx33d placed = guess;
        bool told = false;
        if (!TrackWhereLeft(frame, lost->page, before, guess, placed, pose, camera, told)) continue;
        if (told) {
            // Back where it left, it moves the opposite way.
            _followed.push_back({lost->page, guess, lost->step * guess, pose, true});
            continue;
        }
        // It lines up where it left but shows too little of itself there to be told by its cells: it is coming
        // back, the opposite way, and is looked for where that motion takes it.
        *lost = {lost->page, placed, lost->step.inv(), _frame, true};
    }
    std::erase_if(_lost, [&](const Lost& lost) {
        return std::any_of(_followed.begin(), _followed.end(), [&](const Followed& f) { return f.page == lost.page; });
    });
}

void PageTracker::LookBeside(const FramePyramid& frame, const CameraModel& camera) {
    const Followed& lone = _followed.front();
    const PageTarget& page = _set->pages[lone.page];
    const std::string& name = page.name;
    if (name.empty() || !std::all_of(name.begin(), name.end(), ::isdigit) || name.size() > 6) return;
    // An even page is a left page and faces the next; an odd page faces the one before.
    const int number = std::stoi(name);
    const std::string facing = std::to_string(number % 2 == 0 ? number + 1 : number - 1);
    for (size_t other = 0; other < _set->pages.size(); ++other) {
        const PageTarget& target = _set->pages[other];
        if (target.name != facing || target.reference.size() != page.reference.size()) continue;
        // Side by side on one sheet: the facing page's pixel (x, y) is the lone page's (x +- width, y).
        const double shift = number % 2 == 0 ? page.reference.cols : -page.reference.cols;
        cv::Matx33d homography = lone.homography * cv::Matx33d(1, 0, shift, 0, 1, 0, 0, 0, 1);
        // A facing page that would lie mostly out of view is not worth the try; feature search finds it later.
        const auto quad = QuadOf(homography, target);
        if (!cv::isContourConvex(quad) || Overlap(quad, ViewOf(frame.Size())) < MIN_FACING_IN_VIEW) return;
        PagePose pose;
        if (!LinesUp(frame, target, homography, 2)) return;
        if (Accept(frame, static_cast<int>(other), homography, pose, camera, 2, true, FOLLOW_POINTS)) {
            _followed.push_back({static_cast<int>(other), homography, homography, pose, false});
        }
        return;
    }
}

void PageTracker::Detect(const FramePyramid& frame, const cv::Mat& grey, const CameraModel& camera, bool still) {
    cv::Mat mask;
    if (!_followed.empty()) {
        mask = cv::Mat(grey.size(), CV_8U, cv::Scalar(255));
        for (const Followed& followed : _followed) {
            std::vector<cv::Point> quad;
            for (const cv::Point2f& p : QuadOf(followed.homography, _set->pages[followed.page])) quad.emplace_back(p);
            cv::fillConvexPoly(mask, quad, cv::Scalar(0));
        }
    }
    // Video looks at half size, which keeps the frame time down; the pages it finds are aligned at full size. A still
    // in which the full size finds nothing is looked at half size too, and then at quarter size: a page close before
    // the camera shows its detail larger than the data set's features hold it, and at half or quarter size as large.
    // The pages lost a moment ago are matched first, each alone: one that comes back is found without the index.
    std::vector<int> recent;
    for (auto lost = _lost.rbegin(); lost != _lost.rend(); ++lost) recent.push_back(lost->page);
    if (!still || frame.levels.size() < 2) {
        // With nothing in view, every other frame is looked at full size over a few scales: a small page shows
        // too little at half size.
        const bool full = frame.levels.size() < 2 || (_followed.empty() && _idle % 2 == 0);
        const int level = full ? 0 : 1, part = still ? -1 : ThoroughPart();
        if (part == level) {
            Search(frame, camera, mask, level, THOROUGH_FEATURES[level], CANDIDATES, 0, recent, 8, true);
        } else {
            Search(frame, camera, mask, level, full ? FULL_VIDEO_FEATURES : VIDEO_FEATURES, VIDEO_CANDIDATES,
                   FOLLOW_POINTS, recent, full ? FULL_VIDEO_SCALES : 8, true);
        }
        if (part == 2 && _followed.empty() && frame.levels.size() > 2)
            Search(frame, camera, mask, 2, THOROUGH_FEATURES[2], CANDIDATES, 0, recent, 8, true);
        SearchSmeared(frame, camera);
        return;
    }
    Search(frame, camera, mask, 0, THOROUGH_FEATURES[0], CANDIDATES, 0, {}, 8, true);
    if (_followed.empty()) Search(frame, camera, mask, 1, THOROUGH_FEATURES[1], CANDIDATES, 0, {}, 8, true);
    if (_followed.empty() && frame.levels.size() > 2)
        Search(frame, camera, mask, 2, THOROUGH_FEATURES[2], CANDIDATES, 0, {}, 8, true);
    if (_followed.empty()) SearchEnlarged(frame, camera);
}

int PageTracker::ThoroughPart() const {
    if (!_followed.empty()) return -1;
    long part = -1;
    if (_idle >= THOROUGH_FIRST && _idle < THOROUGH_FIRST + 3) part = _idle - THOROUGH_FIRST;
    if (_idle >= THOROUGH_EVERY && _idle % THOROUGH_EVERY < 3) part = _idle % THOROUGH_EVERY;
    // The first two parts search the size of the quick search that they stand in for.
    if (part < 0 || part == 2) return static_cast<int>(part);
    return _idle % 2 == 0 ? 0 : 1;
}

bool PageTracker::IsFollowed(int page) const {
    return std::any_of(_followed.begin(), _followed.end(), [&](const Followed& f) { return f.page == page; });
}

bool PageTracker::StandsOut(const Screening& screened, float least, float ratio) {
    return screened.score >= least && screened.score >= ratio * std::max(screened.next, 0.0f) &&
           screened.score - screened.next >= least / 2;
}

bool PageTracker::RescreenOwnPose(const FramePyramid& frame, const PageTarget& page, const cv::Matx33d& homography) {
    return LooksKnown(CompareAppearance(frame, page, homography), page);
}

bool PageTracker::LooksKnown(const Appearance& look, const PageTarget& page) {
    return look.cells >= FOLLOWED_CELLS && look.cells < OwnCellsNeeded(page) && look.score >= MIN_OWN_APPEARANCE &&
           look.overall >= MIN_APPEARANCE_FEW_OWN;
}

void PageTracker::Search(const FramePyramid& frame, const CameraModel& camera, cv::Mat mask, int level, int count,
                         int candidates, int maxPoints, const std::vector<int>& first, int scales, bool reidentify,
                         const Features* given, const std::vector<int>* ranked) {
    if (level && !mask.empty()) cv::resize(mask, mask, frame.levels[level].size(), 0, 0, cv::INTER_NEAREST);
    Features features = given ? *given : FindFeatures(frame.levels[level], count, scales, mask);
    for (cv::Point2f& point : features.points) point *= static_cast<float>(1 << level);
    if (features.points.size() < 12) return;
    // A feature on a page being followed matches that page, or a page of its layout that would lie on it and be
    // refused for that: the candidates are matched without them.
    std::vector<uint8_t> free;
    const auto leaveOut = [&](const Followed& followed) {
        if (free.empty()) free.assign(features.points.size(), 1);
        const auto quad = QuadOf(followed.homography, _set->pages[followed.page]);
        for (size_t i = 0; i < free.size(); ++i) {
            if (free[i] && cv::pointPolygonTest(quad, features.points[i], false) >= 0) free[i] = 0;
        }
    };
    for (const Followed& followed : _followed) leaveOut(followed);
    std::vector<int> pages = first;
    /// The layout poses under which all pages were screened, with each page's score there.
    struct ScreenedPose {
        std::vector<cv::Point2f> quad;
        std::vector<float> scores;
    };
    std::vector<ScreenedPose> screenedAt;
    for (int page : ranked ? *ranked : RankStillPages(features, candidates, reidentify && _still)) {
        if (std::find(pages.begin(), pages.end(), page) == pages.end()) pages.push_back(page);
    }
    for (int page : pages) {
        if (_followed.size() >= MAX_PAGES) break;
        if (std::any_of(_followed.begin(), _followed.end(), [&](const Followed& f) { return f.page == page; }))
            continue;
        const PageCandidate candidate = WithSaneHomography(MatchPage(features, *_set, page, free, MatchReach(level)),
                                                           features, *_set, frame.Size(), MatchReach(level));
        if (candidate.inliers < MIN_INLIERS) continue;
        bool known = false;
        const auto quad = QuadOf(candidate.homography, _set->pages[candidate.page]);
        for (const Followed& followed : _followed) {
            known = known || Overlap(quad, QuadOf(followed.homography, _set->pages[followed.page])) > MAX_OVERLAP;
        }
        if (known) continue;
        if (std::any_of(screenedAt.begin(), screenedAt.end(), [&](const ScreenedPose& at) {
                const float score = at.scores[candidate.page];
                return score > NO_SCORE && score < MAX_SCREENED_REFUSED && SamePlace(quad, at.quad);
            }))
            continue;
        cv::Matx33d homography = candidate.homography;
        PagePose pose;
        bool posed = false;
        int found = candidate.page;
        cv::Matx33d previous;
        bool returning = false;
        if (!Accept(frame, candidate.page, homography, pose, camera, 1, true, maxPoints, false, nullptr, &posed) &&
            !AcceptSmeared(frame, candidate.page, candidate.homography, homography, pose, camera, maxPoints) &&
            (posed || !AcceptSoft(frame, candidate.page, candidate.homography, homography, pose, camera, maxPoints)) &&
            !(returning = !posed && AcceptReturning(frame, candidate.page, candidate.homography, homography, previous,
                                                    pose, camera))) {
            // A page of the layout that its own cells refused puts the furniture where it is: the page in view is
            // looked for under that pose among all pages, and only one whose own cells stand out is tried in full.
            if (!reidentify || !posed) continue;
            const auto layoutQuad = QuadOf(homography, _set->pages[candidate.page]);
            const bool screenedBefore = std::any_of(screenedAt.begin(), screenedAt.end(), [&](const ScreenedPose& at) {
                return Overlap(layoutQuad, at.quad) > SAME_POSE;
            });
            if (screenedBefore && !RescreenOwnPose(frame, _set->pages[candidate.page], homography)) continue;
            const std::vector<float> scores = _screening.Scores(frame, *_set, homography, candidate.page);
            if (!screenedBefore) screenedAt.push_back({layoutQuad, scores});
            const Screening screened = PageScreening::Best(scores);
            if (screened.page < 0 || IsFollowed(screened.page)) continue;
            if (screened.page == candidate.page) {
                // The refused page is the one whose own cells the frame shows best, far better than any other's:
                // it is the page in view, seen in part, and may show fewer of its own cells.
                if (!StandsOut(screened, MIN_KNOWN, KNOWN_RATIO) ||
                    !LooksKnown(CompareAppearance(frame, _set->pages[found], homography), _set->pages[found]))
                    continue;
            } else {
                if (screenedBefore) continue;
                found = screened.page;
                if (!StandsOut(screened, MIN_SCREENED, 1) ||
                    !Accept(frame, found, homography, pose, camera, 1, true, maxPoints))
                    continue;
            }
        }
        const auto aligned = QuadOf(homography, _set->pages[found]);
        bool overlaps = false;
        for (const Followed& followed : _followed) {
            overlaps =
                overlaps || Overlap(aligned, QuadOf(followed.homography, _set->pages[followed.page])) > MAX_OVERLAP;
        }
        if (overlaps) continue;
        _followed.push_back(returning ? Followed{found, homography, previous, pose, true}
                                      : FoundAnew(found, homography, pose));
        leaveOut(_followed.back());
    }
}

std::vector<int> PageTracker::RankStillPages(const Features& features, int candidates, bool nearestToo) const {
    if (!nearestToo) return RankPages(features, *_set, candidates);
    // A page close before the camera, covered in part or smeared gives few clear votes in an index of a layout's
    // pages: its own features lie so far from their stored twins that another page's feature lies nearly as near, and
    // the furniture's are as near to every page's. Matched alone it may still agree on dozens, and the pages on which
    // most of the frame's nearest stored features lie, clear or not, often include it.
    const RankedPages ranked = RankPagesBothWays(features, *_set, candidates, STILL_NEAREST);
    std::vector<int> pages = ranked.byVotes;
    for (int page : ranked.byNearest) {
        if (std::find(pages.begin(), pages.end(), page) == pages.end()) pages.push_back(page);
    }
    return pages;
}

PageTracker::Followed PageTracker::FoundAnew(int page, const cv::Matx33d& homography, const PagePose& pose) const {
    // A page found two frames after it was last seen moved from there in two steps: half the way is its step, and it
    // is followed as a moving page, so that a page that moves too fast to be followed from where it was found keeps up.
    const auto lost = std::find_if(_lost.begin(), _lost.end(), [&](const Lost& l) { return l.page == page; });
    if (lost == _lost.end() || _frame - lost->frame != 2) return {page, homography, homography, pose, false};
    const cv::Matx33d twoSteps = homography * lost->homography.inv();
    const cv::Matx33d step = (cv::Matx33d::eye() + twoSteps * (1 / twoSteps(2, 2))) * 0.5;
    return {page, homography, step.inv() * homography, pose, true};
}

std::vector<PageSighting> PageTracker::Process(const cv::Mat& grey, double focal, bool still) {
    ++_frame;
    _still = still;
    if (still) _followed.clear(), _lost.clear(), _gone.clear();
    std::vector<PageSighting> sightings;
    if (grey.empty() || grey.cols < MIN_SIDE || grey.rows < MIN_SIDE || grey.type() != CV_8U) {
        _followed.clear();
        _lost.clear();
        _gone.clear();
        return sightings;
    }
    const CameraModel camera{focal, grey.size()};
    // A frame in dim light holds the page's corners under the detector's threshold: it is looked at brightened.
    const cv::Mat lit = BrightenedIfDim(grey);
    const FramePyramid frame(lit);
    if (!_followed.empty()) Follow(frame, camera);
    if (!still && !_lost.empty() && _followed.size() < MAX_PAGES) Recover(frame, camera);
    // Beside one page, its facing page is looked for where the spread would put it, which is cheap; new pages are
    // looked for by their features at once while none is followed, now and then beside one page, and not at all
    // beside two.
    if (!still && _followed.size() == 1 && _frame % 3 == 0) LookBeside(frame, camera);
    // With nothing in view, every frame is searched, at half and at full size by turns: a page that comes, large or
    // small, is found within two or three.
    _idle = _followed.empty() ? _idle + 1 : 0;
    const bool look = _followed.empty() || (_followed.size() == 1 && _frame % SEARCH_BESIDE_EVERY == SEARCH_BESIDE_AT);
    if (still || look) Detect(frame, grey, camera, still);

    for (const Followed& followed : _followed) {
        const PageTarget& page = _set->pages[followed.page];
        sightings.push_back(
            {followed.page, followed.homography, followed.pose, ProjectCorners(followed.pose, page, camera)});
    }
    return sightings;
}

}  // namespace KIVO::Vision
