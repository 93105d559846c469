#include "vision/tracking/bunched_matches.h"

#include <gtest/gtest.h>

#include "vision/test_pages.h"
#include "vision/tracking/page_aligner.h"

namespace KIVO::Vision::Testing {
namespace {

TEST(BunchedMatches, LaysThePageDownFlatWhereMatchesOnOneStripFoldIt) {
    const auto set = TestTargets();
    const PageTarget& page = set->pages[0];
    const cv::Size view(FRAME_W, FRAME_H);
    // The page where it lies, turned and doubled in size; the matches lie in a strip along the top of its left edge.
    const double turn = 0.3;
    const cv::Matx33d lies(2 * std::cos(turn), -2 * std::sin(turn), 300, 2 * std::sin(turn), 2 * std::cos(turn), 20, 0,
                           0, 1);
    std::vector<cv::Point2f> onPage;
    for (int y = 0; y <= 96; y += 8) {
        for (const float x : {1.0f, 4.0f, 7.0f}) onPage.emplace_back(x, static_cast<float>(y));
    }
    Features frame;
    cv::perspectiveTransform(onPage, frame.points, lies);
    PageCandidate bunched{0, lies, static_cast<int>(frame.points.size()), {}};
    for (size_t i = 0; i < frame.points.size(); ++i) bunched.inlierFeatures.push_back(static_cast<int>(i));
    // A perspective that the strip hardly shows and that takes the page's right edge behind the camera.
    const cv::Matx33d folded = lies * cv::Matx33d(1, 0, 0, 0, 1, 0, -1.0 / 200, 0, 1);
    const struct {
        const char* what;
        cv::Matx33d homography;
    } cases[] = {{"folded", folded}, {"as it lies", lies}};
    for (const auto& c : cases) {
        PageCandidate candidate = bunched;
        candidate.homography = c.homography;
        const PageCandidate laid = WithSaneHomography(candidate, frame, *set, view, 5.0);
        ASSERT_TRUE(IsSaneQuad(laid.homography, page, view)) << c.what;
        // Within a few percent of the page's diagonal (some 880 pixels), for the alignment to correct.
        const auto expected = QuadOf(lies, page), found = QuadOf(laid.homography, page);
        for (int i = 0; i < 4; ++i) EXPECT_LT(cv::norm(found[i] - expected[i]), 24.0) << c.what << ", corner " << i;
    }
    EXPECT_FALSE(IsSaneQuad(folded, page, view));
}

TEST(BunchedMatches, LeavesACandidateWhoseMatchesAgreeOnNoSimilarity) {
    const auto set = TestTargets();
    Features frame;
    cv::RNG random(3);
    for (int i = 0; i < 30; ++i) frame.points.emplace_back(random.uniform(0.f, 900.f), random.uniform(0.f, 500.f));
    PageCandidate scattered{0, cv::Matx33d(1, 0, 0, 0, 1, 0, -1.0 / 200, 0, 1), 30, {}};
    for (int i = 0; i < 30; ++i) scattered.inlierFeatures.push_back(i);
    const PageCandidate laid = WithSaneHomography(scattered, frame, *set, {FRAME_W, FRAME_H}, 5.0);
    EXPECT_EQ(laid.homography, scattered.homography);
}

}  // namespace
}  // namespace KIVO::Vision::Testing
