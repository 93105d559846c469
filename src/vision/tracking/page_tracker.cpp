#include "vision/tracking/page_tracker.h"

#include <algorithm>
#include <array>
#include <cmath>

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
constexpr int QUARTER_STILL_FEATURES = 600;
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

/// Under the pose of a layout's page that its own cells refused, the mean correlation of its own cells that another
/// page must reach to be tried in full; it must also stand above every other page of the set by half as much.
constexpr float MIN_SCREENED = 0.6f;
/// A refused page that the screening finds far above every other page, by this mean correlation and this many times
/// the next page's, is the page in view: it may show fewer of its own cells than a page found anew needs, as when
/// the camera is so close that little of it is in view, when nearly all that it shows looks as it does.
constexpr float MIN_KNOWN = 0.5f;
constexpr float KNOWN_RATIO = 1.5f;
constexpr float MIN_APPEARANCE_FEW_OWN = 0.9f;

/// Two layout poses that overlap by more than this share are one: the pages are screened under it once.
constexpr double SAME_POSE = 0.8;

/// Two pages whose quads overlap by more than this share of the smaller are one place: only the better stays.
constexpr double MAX_OVERLAP = 0.25;

/// The cells of its own that a page found anew must show: half of its own, at least three and at most MIN_OWN_CELLS.
int OwnCellsNeeded(const PageTarget& page) {
    const auto own = std::count(page.distinctiveCells.begin(), page.distinctiveCells.end(), 1);
    return static_cast<int>(std::clamp<long>(own / 2, 3, MIN_OWN_CELLS));
}

double Overlap(const std::vector<cv::Point2f>& a, const std::vector<cv::Point2f>& b) {
    std::vector<cv::Point2f> common;
    const double area = cv::intersectConvexConvex(a, b, common);
    const double smaller = std::min(std::abs(cv::contourArea(a)), std::abs(cv::contourArea(b)));
    return smaller > 0 ? area / smaller : 1;
}

}  // namespace

PageTracker::PageTracker(std::shared_ptr<const TargetSet> set) : _set(std::move(set)) {
    KeepOpenCvOnCallingThread();
    const int cellPixels = APPEARANCE_CELL * APPEARANCE_CELL;
    for (const PageTarget& page : _set->pages) {
        cv::Mat look = AppearanceOf(page.reference);
        const cv::Size grid = page.CellGrid();
        std::vector<float> scales(grid.area(), 0);
        for (int y = 0; y < grid.height; ++y) {
            for (int x = 0; x < grid.width; ++x) {
                if (!page.distinctiveCells[y * grid.width + x]) continue;
                double sum = 0, squares = 0;
                for (int r = 0; r < APPEARANCE_CELL; ++r) {
                    const uint8_t* row = look.ptr<uint8_t>(y * APPEARANCE_CELL + r) + x * APPEARANCE_CELL;
                    for (int c = 0; c < APPEARANCE_CELL; ++c) sum += row[c], squares += row[c] * row[c];
                }
                const double spread = squares - sum * sum / cellPixels;
                if (spread >= 4 * cellPixels) scales[y * grid.width + x] = static_cast<float>(1 / std::sqrt(spread));
            }
        }
        _looks.push_back(std::move(look));
        _cellScales.push_back(std::move(scales));
    }
}

void PageTracker::Reset() {
    _followed.clear();
}

bool PageTracker::Accept(const FramePyramid& frame, int page, cv::Matx33d& homography, PagePose& pose,
                         const CameraModel& camera, int searchLevels, bool checkLook, int maxPoints, bool followed,
                         bool* posed) const {
    if (posed) *posed = false;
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
    if (posed) *posed = true;
    if (!checkLook) return true;
    // A page followed from frame to frame is known: a few of its cells tell whether it is still there, as when the
    // camera comes so close that only a corner of it is in view.
    const int needed = followed ? FOLLOWED_CELLS : OwnCellsNeeded(target);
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
    // in which the full size finds nothing is looked at half size too, and then at quarter size: a page close before
    // the camera shows its detail larger than the data set's features hold it, and at half or quarter size as large.
    if (!still || frame.levels.size() < 2) {
        Search(frame, camera, mask, frame.levels.size() < 2 ? 0 : 1, VIDEO_FEATURES, VIDEO_CANDIDATES, FOLLOW_POINTS);
        return;
    }
    Search(frame, camera, mask, 0, STILL_FEATURES, CANDIDATES, 0, true);
    if (_followed.empty()) Search(frame, camera, mask, 1, HALF_STILL_FEATURES, CANDIDATES, 0, true);
    if (_followed.empty() && frame.levels.size() > 2)
        Search(frame, camera, mask, 2, QUARTER_STILL_FEATURES, CANDIDATES, 0, true);
}

bool PageTracker::IsFollowed(int page) const {
    return std::any_of(_followed.begin(), _followed.end(), [&](const Followed& f) { return f.page == page; });
}

bool PageTracker::StandsOut(const Screening& screened, float least, float ratio) {
    return screened.score >= least && screened.score >= ratio * std::max(screened.next, 0.0f) &&
           screened.score - screened.next >= least / 2;
}

bool PageTracker::LooksKnown(const Appearance& look, const PageTarget& page) {
    return look.cells >= FOLLOWED_CELLS && look.cells < OwnCellsNeeded(page) && look.score >= MIN_OWN_APPEARANCE &&
           look.overall >= MIN_APPEARANCE_FEW_OWN;
}

PageTracker::Screening PageTracker::Screen(const FramePyramid& frame, const cv::Matx33d& homography,
                                           int layoutPage) const {
    const PageTarget& layout = _set->pages[layoutPage];
    const cv::Size reference = layout.ReferenceSize(), grid = layout.CellGrid();
    // The frame under the layout's pose, as the appearance check sees it.
    const auto quad = QuadOf(homography, layout);
    const double scale = std::sqrt(std::abs(cv::contourArea(quad)) / reference.area());
    const int level = std::clamp(static_cast<int>(std::lround(std::log2(std::max(scale, 1.0)))), 0,
                                 static_cast<int>(frame.levels.size()) - 1);
    const double toLevel = 1.0 / (1 << level);
    cv::Mat full, small;
    cv::warpPerspective(frame.levels[level], full, cv::Matx33d(toLevel, 0, 0, 0, toLevel, 0, 0, 0, 1) * homography,
                        reference, cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_CONSTANT, 0);
    cv::resize(full, small, {reference.width / APPEARANCE_SHRINK, reference.height / APPEARANCE_SHRINK}, 0, 0,
               cv::INTER_AREA);
    const cv::Mat seen = DetailOf(small);

    // Each cell in view with detail, its grey values taken to mean 0 and length 1: a page's correlation in the cell is
    // then one sum of products with the page's own values.
    constexpr int CELL_PIXELS = APPEARANCE_CELL * APPEARANCE_CELL;
    const float cell = static_cast<float>(APPEARANCE_CELL * APPEARANCE_SHRINK);
    const cv::Rect view({0, 0}, frame.Size());
    std::vector<int> cells;
    std::vector<std::array<float, CELL_PIXELS>> values;
    for (int y = 0; y < grid.height; ++y) {
        for (int x = 0; x < grid.width; ++x) {
            bool inView = true;
            for (const cv::Point2f corner :
                 {cv::Point2f(x * cell, y * cell), cv::Point2f((x + 1) * cell, y * cell),
                  cv::Point2f(x * cell, (y + 1) * cell), cv::Point2f((x + 1) * cell, (y + 1) * cell)}) {
                const cv::Vec3d p = homography * cv::Vec3d(corner.x, corner.y, 1);
                inView = inView && p[2] > 0 && view.contains(cv::Point2d(p[0] / p[2], p[1] / p[2]));
            }
            if (!inView) continue;
            std::array<float, CELL_PIXELS> v;
            double sum = 0;
            for (int r = 0; r < APPEARANCE_CELL; ++r) {
                const uint8_t* row = seen.ptr<uint8_t>(y * APPEARANCE_CELL + r) + x * APPEARANCE_CELL;
                for (int c = 0; c < APPEARANCE_CELL; ++c) sum += v[r * APPEARANCE_CELL + c] = row[c];
            }
            const float mean = static_cast<float>(sum / CELL_PIXELS);
            double squares = 0;
            for (float& value : v) value -= mean, squares += value * value;
            // A cell that shows no detail is hidden, by a hand or by glare, and tells nothing.
            if (squares < 16.0 * CELL_PIXELS) continue;
            const float norm = static_cast<float>(1 / std::sqrt(squares));
            for (float& value : v) value *= norm;
            cells.push_back(y * grid.width + x);
            values.push_back(v);
        }
    }

    std::vector<std::pair<float, int>> scored;
    for (size_t page = 0; page < _set->pages.size(); ++page) {
        const PageTarget& target = _set->pages[page];
        if (target.ReferenceSize() != reference) continue;
        const std::vector<float>& scales = _cellScales[page];
        const cv::Mat& look = _looks[page];
        double total = 0;
        int counted = 0;
        for (size_t i = 0; i < cells.size(); ++i) {
            const float cellScale = scales[cells[i]];
            if (cellScale == 0) continue;
            const int x = cells[i] % grid.width, y = cells[i] / grid.width;
            float product = 0;
            for (int r = 0; r < APPEARANCE_CELL; ++r) {
                const uint8_t* row = look.ptr<uint8_t>(y * APPEARANCE_CELL + r) + x * APPEARANCE_CELL;
                const float* v = &values[i][r * APPEARANCE_CELL];
                for (int c = 0; c < APPEARANCE_CELL; ++c) product += v[c] * row[c];
            }
            total += product * cellScale;
            ++counted;
        }
        if (counted >= 3) scored.emplace_back(static_cast<float>(total / counted), static_cast<int>(page));
    }
    Screening result;
    if (scored.size() < 2) return result;
    std::partial_sort(scored.begin(), scored.begin() + 2, scored.end(), std::greater<>());
    result = {scored[0].second, scored[0].first, scored[1].first};
    return result;
}

void PageTracker::Search(const FramePyramid& frame, const CameraModel& camera, cv::Mat mask, int level, int count,
                         int candidates, int maxPoints, bool reidentify) {
    if (level && !mask.empty()) cv::resize(mask, mask, frame.levels[level].size(), 0, 0, cv::INTER_NEAREST);
    Features features = FindFeatures(frame.levels[level], count, 8, mask);
    for (cv::Point2f& point : features.points) point *= static_cast<float>(1 << level);
    if (features.points.size() < 12) return;
    std::vector<std::vector<cv::Point2f>> screenedAt;  ///< the layout poses under which all pages were screened
    for (int page : RankPages(features, *_set, candidates)) {
        if (_followed.size() >= MAX_PAGES) break;
        if (std::any_of(_followed.begin(), _followed.end(), [&](const Followed& f) { return f.page == page; }))
            continue;
        const PageCandidate candidate = MatchPage(features, *_set, page);
        if (candidate.inliers < MIN_INLIERS) continue;
        bool known = false;
        const auto quad = QuadOf(candidate.homography, _set->pages[candidate.page]);
        for (const Followed& followed : _followed) {
            known = known || Overlap(quad, QuadOf(followed.homography, _set->pages[followed.page])) > MAX_OVERLAP;
        }
        if (known) continue;
        cv::Matx33d homography = candidate.homography;
        PagePose pose;
        bool posed = false;
        int found = candidate.page;
        if (!Accept(frame, candidate.page, homography, pose, camera, 1, true, maxPoints, false, &posed)) {
            // A page of the layout that its own cells refused puts the furniture where it is: the page in view is
            // looked for under that pose among all pages, and only one whose own cells stand out is tried in full.
            if (!reidentify || !posed) continue;
            const auto layoutQuad = QuadOf(homography, _set->pages[candidate.page]);
            if (std::any_of(screenedAt.begin(), screenedAt.end(),
                            [&](const auto& quad) { return Overlap(layoutQuad, quad) > SAME_POSE; }))
                continue;
            screenedAt.push_back(layoutQuad);
            const Screening screened = Screen(frame, homography, candidate.page);
            if (screened.page < 0 || IsFollowed(screened.page)) continue;
            if (screened.page == candidate.page) {
                // The refused page is the one whose own cells the frame shows best, far better than any other's:
                // it is the page in view, seen in part, and may show fewer of its own cells.
                if (!StandsOut(screened, MIN_KNOWN, KNOWN_RATIO) ||
                    !LooksKnown(CompareAppearance(frame, _set->pages[found], homography), _set->pages[found]))
                    continue;
            } else {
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
        if (!overlaps) _followed.push_back({found, homography, homography, pose, false});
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
