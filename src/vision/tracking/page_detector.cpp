#include "vision/tracking/page_detector.h"

#include <algorithm>

#include "vision/tracking/homography_fit.h"

namespace KIVO::Vision {
namespace {

constexpr int MAX_DISTANCE = 64;  ///< of 256 bits
constexpr float RATIO = 0.8f;
constexpr int MIN_VOTES = 3;
/// Of 256 bits: a nearest stored feature this close votes for its page even when another page has one nearly as close.
constexpr int NEAR_DISTANCE = 40;

/// Two stored features are one point of a page when they lie this close (reference pixels): the same corner seen in
/// several tilted views.
constexpr float SAME_POINT = 3;

}  // namespace

namespace {

/// The pages with most votes of the frame's unambiguous matches, as `RankPages` ranks them from the look-ups.
std::vector<int> RankByVotes(const std::vector<FeatureIndex::Match>& bests,
                             const std::vector<FeatureIndex::Match>& seconds, const TargetSet& set, int count) {
    std::vector<int> votes(set.pages.size(), 0);
    for (size_t q = 0; q < bests.size(); ++q) {
        const FeatureIndex::Match &best = bests[q], &second = seconds[q];
        if (best.feature < 0 || best.distance > MAX_DISTANCE) continue;
        if (second.feature >= 0 && best.distance >= RATIO * second.distance) continue;
        ++votes[set.pageOf[best.feature]];
    }
    std::vector<int> ranked;
    for (size_t page = 0; page < votes.size(); ++page) {
        if (votes[page] >= MIN_VOTES) ranked.push_back(static_cast<int>(page));
    }
    std::sort(ranked.begin(), ranked.end(), [&](int a, int b) { return votes[a] > votes[b]; });
    if (ranked.size() > static_cast<size_t>(count)) ranked.resize(count);

    // Few votes beside a page with many are features it shares with others by chance, not a page in view.
    std::erase_if(ranked,
                  [&](int page) { return votes[page] * 6 < votes[ranked.front()] && votes[page] < 3 * MIN_VOTES; });
    return ranked;
}

/// The pages of the nearest stored features, at most `count`, most first: every feature whose nearest stored feature
/// lies close votes for that one's page, ambiguous or not.
std::vector<int> RankByNearest(const std::vector<FeatureIndex::Match>& bests, const TargetSet& set, int count) {
    std::vector<int> votes(set.pages.size(), 0);
    for (const FeatureIndex::Match& best : bests) {
        if (best.feature >= 0 && best.distance <= NEAR_DISTANCE) ++votes[set.pageOf[best.feature]];
    }
    std::vector<int> ranked;
    for (size_t page = 0; page < votes.size(); ++page) {
        if (votes[page] >= MIN_VOTES) ranked.push_back(static_cast<int>(page));
    }
    std::sort(ranked.begin(), ranked.end(), [&](int a, int b) { return votes[a] > votes[b]; });
    if (ranked.size() > static_cast<size_t>(count)) ranked.resize(count);
    return ranked;
}

}  // namespace

std::vector<int> RankPages(const Features& frame, const TargetSet& set, int count) {
    std::vector<FeatureIndex::Match> bests, seconds;
    set.index.NearestEach(frame.descriptors, set.descriptors, set.pageOf, set.points, SAME_POINT, bests, seconds);
    return RankByVotes(bests, seconds, set, count);
}

RankedPages RankPagesBothWays(const Features& frame, const TargetSet& set, int count, int nearestCount) {
    std::vector<FeatureIndex::Match> bests, seconds;
    set.index.NearestEach(frame.descriptors, set.descriptors, set.pageOf, set.points, SAME_POINT, bests, seconds);
    return {RankByVotes(bests, seconds, set, count), RankByNearest(bests, set, nearestCount)};
}

PageCandidate MatchPage(const Features& frame, const TargetSet& set, int page, std::span<const uint8_t> use,
                        double reach) {
    const PageTarget& target = set.pages[page];
    std::vector<cv::Point2f> from, to;
    std::vector<int> features, rows;
    for (int q = 0; q < frame.descriptors.rows; ++q) {
        if (use.empty() || use[q]) rows.push_back(q);
    }
    std::vector<FeatureIndex::Match> bests, seconds;
    NearestAmongEach(frame.descriptors, rows, set.descriptors, target.firstFeature, target.featureCount, set.points,
                     SAME_POINT, bests, seconds);
    for (size_t r = 0; r < rows.size(); ++r) {
        const int q = rows[r];
        const FeatureIndex::Match &best = bests[r], &second = seconds[r];
        if (best.feature < 0 || best.distance > MAX_DISTANCE) continue;
        if (second.feature >= 0 && best.distance >= RATIO * second.distance) continue;
        from.push_back(set.points[best.feature]);
        to.push_back(frame.points[q]);
        features.push_back(q);
    }
    PageCandidate candidate{page, cv::Matx33d::eye(), 0, {}};
    if (from.size() < MIN_INLIERS) return candidate;
    std::vector<uint8_t> agree;
    const auto homography = FitHomography(from, to, reach, 2000, 0.995, agree);
    if (!homography) return candidate;
    candidate.homography = *homography;
    for (size_t i = 0; i < agree.size(); ++i) {
        if (agree[i]) candidate.inlierFeatures.push_back(features[i]);
    }
    candidate.inliers = static_cast<int>(candidate.inlierFeatures.size());
    return candidate;
}

}  // namespace KIVO::Vision
