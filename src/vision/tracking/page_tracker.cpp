#include "vision/tracking/page_tracker.h"

#include <cstdlib>

#include <fmt/format.h>
#include <opencv2/imgproc.hpp>

#include "vision/tracking/page_aligner.h"
#include "vision/tracking/page_detector.h"
#include "vision/tracking/page_features.h"

namespace KIVO::Vision {
namespace {

constexpr int MIN_SIDE = 64;  ///< pixels: a smaller frame shows no page
constexpr int STILL_FEATURES = 2500;
constexpr int VIDEO_FEATURES = 1200;
constexpr int CANDIDATES = 5;
/// Shares of the cells in view that must look as the page does: of its own cells, which a hand may cover, and of all
/// its cells with contrast. A page of another edition fails the first, a page that shares a picture the second.
constexpr float MIN_OWN_APPEARANCE = 0.62f;
constexpr int MIN_OWN_CELLS = 8;
constexpr float MIN_APPEARANCE = 0.76f;
constexpr int MIN_CELLS = 3;
constexpr int MAX_PAGES = 2;  ///< an open spread

/// Two pages whose quads overlap by more than this share of the smaller are one place: only the better stays.
constexpr double MAX_OVERLAP = 0.25;

double Overlap(const std::vector<cv::Point2f>& a, const std::vector<cv::Point2f>& b) {
    std::vector<cv::Point2f> common;
    const double area = cv::intersectConvexConvex(a, b, common);
    const double smaller = std::min(std::abs(cv::contourArea(a)), std::abs(cv::contourArea(b)));
    return smaller > 0 ? area / smaller : 1;
}

}  // namespace

PageTracker::PageTracker(std::shared_ptr<const TargetSet> set) : _set(std::move(set)) {}

void PageTracker::Reset() {
    _followed.clear();
}

bool PageTracker::Accept(const FramePyramid& frame, int page, cv::Matx33d& homography, const CameraModel& camera,
                         int searchLevels) const {
    const PageTarget& target = _set->pages[page];
    const bool debug = std::getenv("KIVO_TRACK_DEBUG");
    if (!IsSaneQuad(homography, target, frame.Size())) {
        if (debug) fmt::print(stderr, "insane quad\n");
        return false;
    }
    const auto aligned = AlignPage(frame, target, homography, searchLevels);
    if (!aligned || !IsSaneQuad(aligned->homography, target, frame.Size())) {
        if (debug) fmt::print(stderr, "not aligned\n");
        return false;
    }
    if (!PoseFromHomography(aligned->homography, target, camera)) {
        if (debug) fmt::print(stderr, "no pose\n");
        return false;
    }
    const Appearance look = CompareAppearance(frame, target, aligned->homography);
    const bool plainPage = std::count(target.distinctiveCells.begin(), target.distinctiveCells.end(), 1) < MIN_CELLS;
    if (std::getenv("KIVO_TRACK_DEBUG")) {
        fmt::print(stderr, "page {} inliers {}/{} own {:.2f} of {} all {:.2f} of {}\n", target.name, aligned->inliers,
                   aligned->tried, look.score, look.cells, look.overall, look.allCells);
    }
    if (!plainPage && (look.cells < MIN_OWN_CELLS || look.score < MIN_OWN_APPEARANCE)) return false;
    if (look.allCells < MIN_OWN_CELLS || look.overall < MIN_APPEARANCE) return false;
    homography = aligned->homography;
    return true;
}

void PageTracker::Follow(const FramePyramid& frame, const CameraModel& camera) {
    std::vector<Followed> kept;
    for (Followed& followed : _followed) {
        // A page that moved keeps moving as it did: the guess is the last step applied once more.
        cv::Matx33d guess = followed.homography;
        if (followed.moving) guess = followed.homography * followed.previous.inv() * followed.homography;
        cv::Matx33d found = guess;
        bool ok = Accept(frame, followed.page, found, camera, 3);
        if (!ok && followed.moving) {
            found = followed.homography;
            ok = Accept(frame, followed.page, found, camera, 3);
        }
        if (!ok) continue;
        kept.push_back({followed.page, found, followed.homography, true});
    }
    _followed = std::move(kept);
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
    const Features features = FindFeatures(grey, still ? STILL_FEATURES : VIDEO_FEATURES, 8, mask);
    if (features.points.size() < 12) return;
    auto ranked = RankPages(features, *_set, CANDIDATES);
    if (const char* forced = std::getenv("KIVO_TRACK_FORCE")) ranked.insert(ranked.begin(), std::atoi(forced));
    for (int page : ranked) {
        if (_followed.size() >= MAX_PAGES) break;
        if (std::any_of(_followed.begin(), _followed.end(), [&](const Followed& f) { return f.page == page; }))
            continue;
        const PageCandidate candidate = MatchPage(features, *_set, page);
        if (std::getenv("KIVO_TRACK_DEBUG")) {
            fmt::print(stderr, "candidate {} inliers {} of {} features\n", _set->pages[page].name, candidate.inliers,
                       features.points.size());
        }
        if (candidate.inliers < MIN_INLIERS) continue;
        bool known = false;
        const auto quad = QuadOf(candidate.homography, _set->pages[candidate.page]);
        for (const Followed& followed : _followed) {
            known = known || Overlap(quad, QuadOf(followed.homography, _set->pages[followed.page])) > MAX_OVERLAP;
        }
        if (known) continue;
        cv::Matx33d homography = candidate.homography;
        if (!Accept(frame, candidate.page, homography, camera, 1)) continue;
        const auto aligned = QuadOf(homography, _set->pages[candidate.page]);
        bool overlaps = false;
        for (const Followed& followed : _followed) {
            overlaps =
                overlaps || Overlap(aligned, QuadOf(followed.homography, _set->pages[followed.page])) > MAX_OVERLAP;
        }
        if (!overlaps) _followed.push_back({candidate.page, homography, homography, false});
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
    // New pages are looked for at once while none is followed, every third frame beside one page (the other page of
    // a spread), and not at all beside two.
    const bool look = _followed.empty() || (_followed.size() < MAX_PAGES && _frame % 3 == 0);
    if (still || look) Detect(frame, grey, camera, still);

    for (const Followed& followed : _followed) {
        const PageTarget& page = _set->pages[followed.page];
        const auto pose = PoseFromHomography(followed.homography, page, camera);
        if (!pose) continue;
        sightings.push_back({followed.page, followed.homography, *pose, ProjectCorners(*pose, page, camera)});
    }
    return sightings;
}

}  // namespace KIVO::Vision
