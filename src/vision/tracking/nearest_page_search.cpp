// The tracker's last look at a still: the pages of the nearest stored features at half size.
#include <algorithm>
#include <vector>

#include "vision/tracking/page_detector.h"
#include "vision/tracking/page_features.h"
#include "vision/tracking/page_tracker.h"

namespace KIVO::Vision {
namespace {

/// A page smeared by 15 to 25 pixels, along a line or a bent path, matches few of its stored features nearly enough
/// that no other page's come close: in an index of 200 pages of one layout it gets too few clear votes to be a
/// candidate, though matched alone it gives 10 to 40 inliers. Where a still shows no page otherwise, the pages that
/// most of the half size's features lie nearest to, ambiguous or not, are matched too: at half size the smear is half
/// as long, and the page, a third of the frame high or more, holds many of the frame's features.
constexpr int NEAREST_LEVEL = 1;
constexpr int NEAREST_FEATURES = 1200;
constexpr int NEAREST_PAGES = 3;

}  // namespace

void PageTracker::SearchByNearest(const FramePyramid& frame, const CameraModel& camera, int searched) {
    if (frame.levels.size() <= NEAREST_LEVEL) return;
    Features features = FindFeatures(frame.levels[NEAREST_LEVEL], NEAREST_FEATURES, 8);
    for (cv::Point2f& point : features.points) point *= static_cast<float>(1 << NEAREST_LEVEL);
    // The pages that these features rank by their votes were matched against them at half size, and refused: matched
    // again they would be refused again.
    RankedPages ranked = RankPagesBothWays(features, *_set, searched, NEAREST_PAGES);
    std::erase_if(ranked.byNearest, [&](int page) {
        return std::find(ranked.byVotes.begin(), ranked.byVotes.end(), page) != ranked.byVotes.end();
    });
    if (ranked.byNearest.empty()) return;
    const std::vector<int> none;
    Search(frame, camera, {}, 0, 0, 0, 0, ranked.byNearest, 8, true, &features, &none);
}

}  // namespace KIVO::Vision
