// Stills far out of focus, which keep little of the page's fine detail.
#include <cmath>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "vision/test_pages.h"
#include "vision/tracking/page_tracker.h"

namespace KIVO::Vision::Testing {
namespace {

/// A lens out of focus: a disc of `radius` pixels.
void Defocus(cv::Mat& frame, double radius) {
    const int size = 2 * static_cast<int>(std::ceil(radius)) + 1;
    cv::Mat disc(size, size, CV_32F, cv::Scalar(0));
    cv::circle(disc, {size / 2, size / 2}, static_cast<int>(std::lround(radius)), 1.0, cv::FILLED, cv::LINE_AA);
    cv::filter2D(frame, frame, -1, disc / cv::sum(disc)[0], {-1, -1}, 0, cv::BORDER_REFLECT);
}

TEST(PageTracker, FindsAStillFarOutOfFocus) {
    PageTracker tracker(TestTargets());
    const struct {
        const char* what;
        int page;  ///< -1: the table alone
        View view;
        double radius;  ///< of the lens's blur, in frame pixels
    } cases[] = {
        {"close, tilted", 1, {.tilt = 10, .roll = -43, .depth = 40}, 9},
        {"close, tilted, farther out of focus", 1, {.tilt = 10, .roll = -43, .depth = 40}, 11},
        {"turned the other way", 4, {.tilt = 10, .roll = 68, .depth = 40}, 11},
        {"smaller", 3, {.roll = 31, .depth = 60}, 8.7},
        {"no page", -1, {}, 11},
    };
    for (const auto& c : cases) {
        cv::Mat frame = MakeTable(c.page + 20);
        if (c.page >= 0) Draw(frame, MakePage(c.page), c.view);
        Defocus(frame, c.radius);
        AddNoise(frame, 3, c.page + 5);
        const auto seen = tracker.Process(frame, FOCAL, true);
        if (c.page < 0) {
            EXPECT_TRUE(seen.empty()) << c.what;
            continue;
        }
        EXPECT_EQ(seen.size(), 1u) << c.what;
        if (seen.size() != 1) continue;
        EXPECT_EQ(tracker.Targets().pages[seen[0].page].name, std::to_string(c.page)) << c.what;
        const auto expected = CornersOf(c.view);
        // As the benchmark counts a hit: each corner within 2 % of the page's diagonal.
        const double tolerance = 0.02 * cv::norm(expected[2] - expected[0]);
        for (int i = 0; i < 4; ++i) EXPECT_LT(cv::norm(seen[0].corners[i] - expected[i]), tolerance) << c.what;
    }
}

}  // namespace
}  // namespace KIVO::Vision::Testing
