// The tracker's search for a page that a fast hand smears in video from the first frame it is seen.
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <vector>

#include <opencv2/imgproc.hpp>

#include "vision/tracking/frame_smear.h"
#include "vision/tracking/page_detector.h"
#include "vision/tracking/page_features.h"
#include "vision/tracking/page_tracker.h"

namespace KIVO::Vision {
namespace {

/// Frame pixels of smear from which a frame with nothing followed is also searched shrunk along its smear: a shorter
/// smear leaves the half size's features as they are.
constexpr double MIN_SEARCH_SMEAR = 14;
/// The halved frame is shrunk along the smear so far as to shorten it to SHORTENED_SMEAR of its pixels, but to no less
/// than LEAST_SQUASH: further, the shrunk page no longer looks as the data set's views of it do. A page smeared by 30
/// frame pixels kept 2.6 of its features a frame where they lie, shrunk to 0.7 or to 0.5, against 0.5 in the quick
/// search at half size and 1.6 shrunk to 0.3; shrunk to 0.5, the first fast sweep was found 5 frames later.
constexpr double SHORTENED_SMEAR = 6;
constexpr double LEAST_SQUASH = 0.7;
constexpr int SMEARED_FEATURES = 600;
/// Candidate pages that the index ranks, matched besides the pages lost a moment ago, as in the quick search of video;
/// and of those whose matches agree, how many are aligned: each costs some 5 ms.
constexpr int SMEARED_CANDIDATES = 2;
constexpr int SMEARED_TRIES = 1;
/// How far from where its homography puts it a feature may lie in the shrunk picture and still agree, in its pixels:
/// some 14 frame pixels along the smear, on whose streak a smeared corner may be found anywhere, and 10 across it.
constexpr double SQUASHED_REACH = 5;

/// Parts of the halved frame, in its pixels, in which the smear is read: a page that moves over a table at rest is
/// smeared where it lies alone, and the frame as a whole shows the table's lines. Read at quarter size, the smear's
/// length came out too coarse: the first found frames of the fast hands were lost again.
constexpr int PART = 200;
constexpr int PART_STEP = 220;
constexpr int PART_LEVEL = 1;
/// Grey levels by which a part of the halved frame must have changed on the mean since the frame before for its smear
/// to be read: a part that did not change did not move, and what smear it seems to show is the lines of the table.
/// Parts of the table at rest changed by less than 1, parts where a fast page moved by 1 to 30.
constexpr double MIN_CHANGE = 3;

/// Of the parts of the frame that changed since `before` (the halved frame before, when known) and whose smear is long
/// enough to search along, the smear of the one that shows it most surely, in frame pixels; nothing when none does.
cv::Point2d SurestSmear(const FramePyramid& frame, const cv::Mat& before) {
    cv::Mat small;
    frame.levels[PART_LEVEL].convertTo(small, CV_32F);
    if (small.cols < PART || small.rows < PART) return {};
    // As few parts as cover the frame, spread evenly, overlapping where they must.
    const auto starts = [](int length) {
        const int count = static_cast<int>(std::ceil(double(length - PART) / PART_STEP)) + 1;
        std::vector<int> at;
        for (int i = 0; i < count; ++i) at.push_back(count > 1 ? i * (length - PART) / (count - 1) : 0);
        return at;
    };
    LineSmear surest;
    const double scale = 1 << PART_LEVEL;
    for (const int y : starts(small.rows)) {
        for (const int x : starts(small.cols)) {
            const cv::Rect part(x, y, PART, PART);
            if (before.size() == small.size() &&
                cv::norm(frame.levels[PART_LEVEL](part), before(part), cv::NORM_L1) < MIN_CHANGE * part.area())
                continue;
            const LineSmear here = SmearInPicture(small(part));
            if (scale * cv::norm(here.smear) >= MIN_SEARCH_SMEAR && here.correlation < surest.correlation)
                surest = here;
        }
    }
    return surest.smear * scale;
}

/// The features of the halved frame shrunk along a smear, in the shrunk picture's pixels, and the homography that
/// takes those pixels to the frame's.
struct SquashedFeatures {
    Features features;
    cv::Matx33d toFrame;
};

/// `smear` in frame pixels.
SquashedFeatures FeaturesAlongSmear(const cv::Mat& half, cv::Point2d smear) {
    const double length = cv::norm(smear);
    const double squash = std::max(LEAST_SQUASH, SHORTENED_SMEAR / (length / 2));
    const cv::Point2d along = smear / length;
    const cv::Matx22d linear = cv::Matx22d::eye() + (squash - 1) * cv::Matx22d(along.x * along.x, along.x * along.y,
                                                                               along.x * along.y, along.y * along.y);
    const std::array<cv::Point2d, 4> box = {cv::Point2d(0, 0), cv::Point2d(half.cols, 0),
                                            cv::Point2d(half.cols, half.rows), cv::Point2d(0, half.rows)};
    double minX = 1e9, minY = 1e9, maxX = -1e9, maxY = -1e9;
    for (const cv::Point2d& corner : box) {
        const cv::Vec2d moved = linear * cv::Vec2d(corner.x, corner.y);
        minX = std::min(minX, moved[0]), maxX = std::max(maxX, moved[0]);
        minY = std::min(minY, moved[1]), maxY = std::max(maxY, moved[1]);
    }
    const cv::Matx23d affine(linear(0, 0), linear(0, 1), -minX, linear(1, 0), linear(1, 1), -minY);
    const cv::Size size(static_cast<int>(std::ceil(maxX - minX)), static_cast<int>(std::ceil(maxY - minY)));
    cv::Mat squashed, inside;
    cv::warpAffine(half, squashed, affine, size, cv::INTER_LINEAR, cv::BORDER_CONSTANT, 128);
    // Where the frame lies in the shrunk picture, off its edge: the rest is filled and shows no corners.
    cv::warpAffine(cv::Mat(half.size(), CV_8U, cv::Scalar(255)), inside, affine, size, cv::INTER_NEAREST,
                   cv::BORDER_CONSTANT, 0);
    cv::erode(inside, inside, cv::Mat(), {-1, -1}, 3);
    // The shrunk picture's pixels to the halved frame's, whose pixel i shows the frame's 2 i + 0.5.
    cv::Matx23d back;
    cv::invertAffineTransform(affine, back);
    const cv::Matx33d unsquash(back(0, 0), back(0, 1), back(0, 2), back(1, 0), back(1, 1), back(1, 2), 0, 0, 1);
    const cv::Matx33d unhalve(2, 0, 0.5, 0, 2, 0.5, 0, 0, 1);
    return {FindFeatures(squashed, SMEARED_FEATURES, 8, inside), unhalve * unsquash};
}

/// The way the page moved, `travel` or its opposite (frame pixels, from the frame before to this one), where the
/// homography puts it in this frame: the frame before showed it a travel back, and the other way it showed the table.
/// `now` and `before` are the halved frames; nothing when `before` is unknown.
std::optional<cv::Point2d> SenseOfTravel(const cv::Mat& now, const cv::Mat& before, const cv::Matx33d& homography,
                                         const PageTarget& page, cv::Point2d travel) {
    if (before.size() != now.size()) return std::nullopt;
    std::vector<cv::Point> quad;
    for (const cv::Point2f& p : QuadOf(homography, page)) quad.emplace_back(cv::Point2f(p.x / 2, p.y / 2));
    const cv::Rect inView = cv::boundingRect(quad) & cv::Rect(0, 0, now.cols, now.rows);
    if (inView.area() < 64) return std::nullopt;
    // How far the page's box now differs from the frame before moved on by `sense`.
    const auto change = [&](cv::Point2d sense) {
        const cv::Matx23d shift(1, 0, -sense.x / 2, 0, 1, -sense.y / 2);
        cv::Mat moved;
        cv::warpAffine(before, moved, shift, now.size(), cv::INTER_LINEAR | cv::WARP_INVERSE_MAP, cv::BORDER_REPLICATE);
        return cv::norm(now(inView), moved(inView), cv::NORM_L1);
    };
    return change(travel) <= change(-travel) ? travel : -travel;
}

}  // namespace

void PageTracker::SearchSmeared(const FramePyramid& frame, const CameraModel& camera) {
    if (_still || !_followed.empty() || frame.levels.size() < 2) return;
    // The frame before, when it was looked at too.
    const cv::Mat before = _lastHalfFrame == _frame - 1 ? std::move(_lastHalf) : cv::Mat();
    _lastHalf = frame.levels[1].clone(), _lastHalfFrame = _frame;
    // A frame that the thorough search looks at is slow enough as it is: the frame after it is searched.
    if (ThoroughPart() >= 0) return;
    const cv::Point2d smear = SurestSmear(frame, before);
    if (smear == cv::Point2d()) return;
    // The candidates are matched and fitted where the smear is short, so that the matches of a smeared page agree.
    const SquashedFeatures squashed = FeaturesAlongSmear(frame.levels[1], smear);
    std::vector<int> pages;
    for (auto lost = _lost.rbegin(); lost != _lost.rend(); ++lost) pages.push_back(lost->page);
    for (int page : RankPages(squashed.features, *_set, SMEARED_CANDIDATES)) {
        if (std::find(pages.begin(), pages.end(), page) == pages.end()) pages.push_back(page);
    }
    int tries = 0;
    for (const int page : pages) {
        const PageCandidate candidate = MatchPage(squashed.features, *_set, page, {}, SQUASHED_REACH);
        if (candidate.inliers < MIN_INLIERS) continue;
        const cv::Matx33d guess = squashed.toFrame * candidate.homography;
        if (!IsSaneQuad(guess, _set->pages[page], frame.Size())) continue;
        if (++tries > SMEARED_TRIES) return;
        // Smeared so, the page moved by the smear over the exposure. It is aligned against its picture smeared as the
        // frame shows it, first at a quarter of its size, where the fit of its matches lies near enough; a lost page
        // that comes back also as smeared by how it left.
        const cv::Point2d travel = smear * (1 / _exposure);
        const cv::Matx33d from = cv::Matx33d(1, 0, -travel.x, 0, 1, -travel.y, 0, 0, 1) * guess;
        cv::Matx33d homography = guess, previous;
        PagePose pose;
        if (TrackCoarse(frame, page, from, homography, pose, camera, true, false)) {
            // It is followed as moving the way it came: found still, it would lie a whole travel off in the next frame.
            const auto sense = SenseOfTravel(frame.levels[1], before, homography, _set->pages[page], travel);
            _followed.push_back(sense ? Followed{page, homography,
                                                 cv::Matx33d(1, 0, -sense->x, 0, 1, -sense->y, 0, 0, 1) * homography,
                                                 pose, true}
                                      : FoundAnew(page, homography, pose));
            return;
        }
        if (AcceptReturning(frame, page, guess, homography, previous, pose, camera)) {
            _followed.push_back({page, homography, previous, pose, true});
            return;
        }
    }
}

}  // namespace KIVO::Vision
