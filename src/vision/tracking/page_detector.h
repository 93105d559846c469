#pragma once

#include <span>
#include <vector>

#include <opencv2/core.hpp>

#include "vision/tracking/page_features.h"
#include "vision/tracking/target_set.h"

namespace KIVO::Vision {

/// A page that the frame's features point to, with the homography that most of its matches agree on.
struct PageCandidate {
    int page = -1;
    cv::Matx33d homography;  ///< reference pixels to frame pixels
    int inliers = 0;
    std::vector<int> inlierFeatures;  ///< indices into the frame's features
};

/// Looks every frame feature up in the data set's index and lets the unambiguous matches vote for their pages: features
/// that several pages share get no vote. The pages with most votes, at most `count`, most votes first, are the ones
/// to match against the frame each alone (`MatchPage`).
std::vector<int> RankPages(const Features& frame, const TargetSet& set, int count);

/// `RankPages` of the frame's features, and beside it the pages of their nearest stored features, at most
/// `nearestCount`, most first: every feature whose nearest stored feature lies close votes for that one's page,
/// ambiguous or not. For features of which most lie on one page, as in a window about a small page, where that page's
/// features are too coarse to stand out from the other pages'. The index is asked once for both.
struct RankedPages {
    std::vector<int> byVotes, byNearest;
};
RankedPages RankPagesBothWays(const Features& frame, const TargetSet& set, int count, int nearestCount);

/// Matches the frame's features against one page's and fits a homography to the matches with RANSAC, a match agreeing
/// when it lies within `reach` frame pixels of where the homography puts it. A candidate with fewer than MIN_INLIERS
/// inliers is no page. `use`, when given, has one flag a frame feature: those without it are left out.
PageCandidate MatchPage(const Features& frame, const TargetSet& set, int page, std::span<const uint8_t> use = {},
                        double reach = 5.0);

inline constexpr int MIN_INLIERS = 12;

}  // namespace KIVO::Vision
