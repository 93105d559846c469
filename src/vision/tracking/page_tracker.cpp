#include "vision/tracking/page_tracker.h"

#include <algorithm>

#include <opencv2/imgproc.hpp>

#include "vision/tracking/page_aligner.h"
#include "vision/tracking/page_detector.h"
#include "vision/tracking/page_features.h"

namespace KIVO::Vision {
namespace {

constexpr int MIN_SIDE = 64;  ///< pixels: a smaller frame shows no page
constexpr int STILL_FEATURES = 2500;
constexpr int VIDEO_FEATURES = 600;
constexpr int HALF_STILL_FEATURES = 1200;
constexpr int CANDIDATES = 8;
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
/// Cells of its own that a followed page must show.
constexpr int FOLLOWED_CELLS = 3;
constexpr int MAX_PAGES = 2;  ///< an open spread
/// A followed page is aligned on this many of its points: enough for a steady pose, few enough for the frame time.
constexpr int FOLLOW_POINTS = 120;
/// Frames without a page in video after which only every other frame is searched.
constexpr int IDLE_FRAMES = 6;
/// The share of a facing page that must lie in view where the spread would put it for it to be tried there.
constexpr double MIN_FACING_IN_VIEW = 0.2;

/// Two pages whose quads overlap by more than this share of the smaller are one place: only the better stays.
constexpr double MAX_OVERLAP = 0.25;

double Overlap(const std::vector<cv::Point2f>& a, const std::vector<cv::Point2f>& b) {
    std::vector<cv::Point2f> common;
    const double area = cv::intersectConvexConvex(a, b, common);
    const double smaller = std::min(std::abs(cv::contourArea(a)), std::abs(cv::contourArea(b)));
    return smaller > 0 ? area / smaller : 1;
}

}  // namespace

PageTracker::PageTracker(std::shared_ptr<const TargetSet> set) : _set(std::move(set)) {
    KeepOpenCvOnCallingThread();
}

void PageTracker::Reset() {
    _followed.clear();
}

bool PageTracker::Accept(const FramePyramid& frame, int page, cv::Matx33d& homography, PagePose& pose,
                         const CameraModel& camera, int searchLevels, bool checkLook, int maxPoints,
                         bool followed) const {
    const PageTarget& target = _set->pages[page];
    if (!IsSaneQuad(homography, target, frame.Size())) return false;
    const auto aligned = AlignPage(frame, target, homography, searchLevels, maxPoints);
    if (!aligned || !IsSaneQuad(aligned->homography, target, frame.Size())) return false;
    const auto rough = PoseFromHomography(aligned->homography, target, camera);
    const auto fitted =
        rough ? PoseFromPoints(aligned->pagePoints, aligned->framePoints, target, camera, *rough) : std::nullopt;
    if (!fitted) return false;
    homography = aligned->homography;
    pose = *fitted;
    if (!checkLook) return true;
    const auto own = std::count(target.distinctiveCells.begin(), target.distinctiveCells.end(), 1);
    // A page followed from frame to frame is known: a few of its cells tell whether it is still there, as when the
    // camera comes so close that only a corner of it is in view.
    const int needed = followed ? FOLLOWED_CELLS : static_cast<int>(std::clamp<long>(own / 2, 3, MIN_OWN_CELLS));
    const auto looksAlike = [&](const Appearance& look) {
        if (look.cells < needed || look.allCells < needed) return false;
        if (look.score >= MIN_OWN_APPEARANCE && look.overall >= MIN_APPEARANCE) return true;
        return (followed || look.cells >= 2 * needed) && look.score >= MIN_OWN_COVERED && look.overall >= MIN_COVERED &&
               aligned->inliers >= MIN_ALIGNED_COVERED * aligned->tried;
    };
    return looksAlike(CompareAppearance(frame, target, aligned->homography));
}

void PageTracker::Follow(const FramePyramid& frame, const CameraModel& camera) {
    std::vector<Followed> kept;
    for (Followed& followed : _followed) {
        // A page that moved keeps moving as it did: the guess is the last step applied once more.
        cv::Matx33d guess = followed.homography;
        if (followed.moving) guess = followed.homography * followed.previous.inv() * followed.homography;
        cv::Matx33d found = guess;
        PagePose pose;
        // A page that keeps its place by its geometry is still that page: its appearance is checked now and then.
        const bool checkLook = _frame % LOOK_EVERY == 0;
        bool ok = Accept(frame, followed.page, found, pose, camera, 3, checkLook, FOLLOW_POINTS, true);
        if (!ok && followed.moving) {
            found = followed.homography;
            ok = Accept(frame, followed.page, found, pose, camera, 3, checkLook, FOLLOW_POINTS, true);
        }
        if (!ok) continue;
        kept.push_back({followed.page, found, followed.homography, pose, true});
    }
    _followed = std::move(kept);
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
        const std::vector<cv::Point2f> view = {{0, 0},
                                               {float(frame.Size().width), 0},
                                               {float(frame.Size().width), float(frame.Size().height)},
                                               {0, float(frame.Size().height)}};
        if (!cv::isContourConvex(quad) || Overlap(quad, view) < MIN_FACING_IN_VIEW) return;
        PagePose pose;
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
    // in which the full size finds nothing is looked at half size too: a page close before the camera shows its
    // detail larger than the data set's features hold it, and at half size as large.
    if (!still || frame.levels.size() < 2) {
        Search(frame, camera, mask, frame.levels.size() < 2 ? 0 : 1, VIDEO_FEATURES, VIDEO_CANDIDATES, FOLLOW_POINTS);
        return;
    }
    Search(frame, camera, mask, 0, STILL_FEATURES, CANDIDATES, 0);
    if (_followed.empty()) Search(frame, camera, mask, 1, HALF_STILL_FEATURES, CANDIDATES, 0);
}

void PageTracker::Search(const FramePyramid& frame, const CameraModel& camera, cv::Mat mask, int level, int count,
                         int candidates, int maxPoints) {
    if (level && !mask.empty()) cv::resize(mask, mask, frame.levels[level].size(), 0, 0, cv::INTER_NEAREST);
    Features features = FindFeatures(frame.levels[level], count, 8, mask);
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
    for (int page : RankPages(features, *_set, candidates)) {
        if (_followed.size() >= MAX_PAGES) break;
        if (std::any_of(_followed.begin(), _followed.end(), [&](const Followed& f) { return f.page == page; }))
            continue;
        const PageCandidate candidate = MatchPage(features, *_set, page, free);
        if (candidate.inliers < MIN_INLIERS) continue;
        bool known = false;
        const auto quad = QuadOf(candidate.homography, _set->pages[candidate.page]);
        for (const Followed& followed : _followed) {
            known = known || Overlap(quad, QuadOf(followed.homography, _set->pages[followed.page])) > MAX_OVERLAP;
        }
        if (known) continue;
        cv::Matx33d homography = candidate.homography;
        PagePose pose;
        if (!Accept(frame, candidate.page, homography, pose, camera, 1, true, maxPoints)) continue;
        const auto aligned = QuadOf(homography, _set->pages[candidate.page]);
        bool overlaps = false;
        for (const Followed& followed : _followed) {
            overlaps =
                overlaps || Overlap(aligned, QuadOf(followed.homography, _set->pages[followed.page])) > MAX_OVERLAP;
        }
        if (overlaps) continue;
        _followed.push_back({candidate.page, homography, homography, pose, false});
        leaveOut(_followed.back());
    }
}

std::vector<PageSighting> PageTracker::Process(const cv::Mat& grey, double focal, bool still) {
    ++_frame;
    if (still) _followed.clear();
    std::vector<PageSighting> sightings;
    if (grey.empty() || grey.cols < MIN_SIDE || grey.rows < MIN_SIDE || grey.type() != CV_8U) {
        _followed.clear();
        return sightings;
    }
    const CameraModel camera{focal, grey.size()};
    const FramePyramid frame(grey);
    if (!_followed.empty()) Follow(frame, camera);
    // Beside one page, its facing page is looked for where the spread would put it, which is cheap; new pages are
    // looked for by their features at once while none is followed, now and then beside one page, and not at all
    // beside two.
    if (!still && _followed.size() == 1 && _frame % 3 == 0) LookBeside(frame, camera);
    // With nothing in view for a while, every other frame is searched: a page that comes is found within two.
    _idle = _followed.empty() ? _idle + 1 : 0;
    const bool look =
        (_followed.empty() && (_idle <= IDLE_FRAMES || _idle % 2 == 0)) || (_followed.size() == 1 && _frame % 30 == 0);
    if (still || look) Detect(frame, grey, camera, still);

    for (const Followed& followed : _followed) {
        const PageTarget& page = _set->pages[followed.page];
        sightings.push_back(
            {followed.page, followed.homography, followed.pose, ProjectCorners(followed.pose, page, camera)});
    }
    return sightings;
}

}  // namespace KIVO::Vision
