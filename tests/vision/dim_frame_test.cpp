// Stills taken in dim light, whose corners lie mostly under the corner detector's threshold.
#include "vision/tracking/dim_frame.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "vision/test_pages.h"
#include "vision/tracking/page_tracker.h"

namespace KIVO::Vision::Testing {
namespace {

/// The grey level below which all but a hundredth of the picture lies.
int BrightestHundredth(const cv::Mat& grey) {
    cv::Mat sorted = grey.reshape(1, 1).clone();
    cv::sort(sorted, sorted, cv::SORT_ASCENDING);
    return sorted.at<uint8_t>(0, sorted.cols * 99 / 100);
}

TEST(BrightenedIfDim, BrightensADimFrameByAtMostFourTimesAndLeavesABrightOneAsItIs) {
    const cv::Mat table = MakeTable(3);
    const cv::Mat same = BrightenedIfDim(table);
    EXPECT_EQ(same.data, table.data) << "a lit frame is not copied";
    const struct {
        double light;
        int least, most;  ///< bounds of the brightened frame's brightest hundredth: a twentieth of the light gains 4
    } cases[] = {{0.3, 170, 210}, {0.2, 170, 210}, {0.05, 0, 53}};
    for (const auto& c : cases) {
        cv::Mat dim;
        table.convertTo(dim, -1, c.light);
        const int brightest = BrightestHundredth(BrightenedIfDim(dim));
        EXPECT_GE(brightest, c.least) << c.light;
        EXPECT_LE(brightest, c.most) << c.light;
    }
}

TEST(PageTracker, FindsAPageAQuarterOfTheFrameHighInDimLight) {
    constexpr double QUARTER = 176;
    const struct {
        int page;
        View view;
        double light;  ///< the share of the light that the exposure needed
    } cases[] = {
        {7, {.roll = 20, .depth = QUARTER, .centre = {260, 170}}, 0.2},
        {23, {.tilt = 20, .roll = -70, .depth = QUARTER * 0.95, .centre = {480, 300}}, 0.16},
        {31, {.roll = 160, .depth = QUARTER * 1.05, .centre = {780, 360}}, 0.25},
    };
    PageTracker tracker(TestTargets(40));
    for (const auto& c : cases) {
        // The sensor's noise, amplified as far as the light was short.
        const auto photograph = [&](const cv::Mat& page, int seed) {
            cv::Mat frame = MakeTable(seed);
            Draw(frame, page, c.view);
            cv::GaussianBlur(frame, frame, {0, 0}, 0.7);
            frame.convertTo(frame, -1, c.light);
            AddNoise(frame, 4, seed);
            return frame;
        };
        const auto seen = tracker.Process(photograph(MakePage(c.page), c.page), FOCAL, true);
        ASSERT_EQ(seen.size(), 1u) << c.page;
        EXPECT_EQ(tracker.Targets().pages[seen[0].page].name, std::to_string(c.page));
        const auto expected = CornersOf(c.view);
        const double tolerance = 0.02 * cv::norm(expected[2] - expected[0]);
        for (int i = 0; i < 4; ++i) EXPECT_LT(cv::norm(seen[0].corners[i] - expected[i]), tolerance) << c.page;
        // The same page of another edition, with this one's furniture and layout, is none of them.
        EXPECT_TRUE(tracker.Process(photograph(MakePage(c.page, 2), c.page + 1), FOCAL, true).empty()) << c.page;
    }
}

}  // namespace
}  // namespace KIVO::Vision::Testing
