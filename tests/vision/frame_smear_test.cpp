/*
 * Page pictures on a drawn table are smeared by a known length and angle, and the results are held
 * against those numbers. SmearInFrame must measure the smear itself, while PageTracker must name
 * the page and place its corners despite it. Both tests draw, smear and then add noise, so the
 * noise stays sharp instead of being averaged away by the smear.
 */
#include "vision/tracking/frame_smear.h"

#include <cmath>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "vision/test_pages.h"
#include "vision/tracking/page_tracker.h"

namespace KIVO::Vision::Testing {
namespace {

/// Smears the frame along a straight line of `length` pixels at `degrees`, as a camera moving in its exposure does.
void SmearAlong(cv::Mat& frame, double length, double degrees) {
    // Odd, so that the kernel has a middle pixel and the smear does not shift the page: a length
    // of 16 gives 17.
    const int size = static_cast<int>(std::ceil(length)) | 1;
    cv::Mat fine(size * 8, size * 8, CV_32F, cv::Scalar(0));
    const cv::Point2d centre(size * 4.0, size * 4.0);
    // Half the line on a grid eight times finer: for 16 pixels it reaches 64 cells each way, 128
    // in all, which shrink back to 16.
    const cv::Point2d half = length * 4 * cv::Point2d(std::cos(degrees * CV_PI / 180), std::sin(degrees * CV_PI / 180));
    cv::line(fine, centre - half, centre + half, 1.0, 8, cv::LINE_AA);
    cv::Mat kernel;
    cv::resize(fine, kernel, {size, size}, 0, 0, cv::INTER_AREA);
    // Weights that sum to one keep the frame's brightness.
    cv::filter2D(frame, frame, -1, kernel / cv::sum(kernel)[0], {-1, -1}, 0, cv::BORDER_REFLECT);
}

TEST(SmearInFrame, TellsTheLengthAndDirectionOfAStraightSmear) {
    const struct {
        const char* what;
        View view;
        double length, degrees;  ///< of the smear in the frame
    } cases[] = {
        {"along x, turned page", {.roll = 30, .depth = 40}, 16, 0},
        {"steep and long", {.roll = -60, .depth = 36}, 24, 75},
        {"diagonal, tilted page", {.tilt = 30, .roll = 10, .depth = 40}, 20, 135},
    };
    for (const auto& c : cases) {
        cv::Mat frame = MakeTable(3);
        Draw(frame, MakePage(2), c.view);
        SmearAlong(frame, c.length, c.degrees);
        AddNoise(frame, 3, 7);
        const cv::Point2d found = SmearInFrame(FramePyramid(frame));
        EXPECT_NEAR(cv::norm(found), c.length, 0.2 * c.length) << c.what;
        // A smear has no sense: only the line it runs along counts.
        const cv::Point2d expected(std::cos(c.degrees * CV_PI / 180), std::sin(c.degrees * CV_PI / 180));
        // The absolute value makes 135 and 315 degrees the same line; the cosine bound of about
        // 0.99 allows 8 degrees either way.
        EXPECT_GT(std::abs(found.dot(expected)) / cv::norm(found), std::cos(8 * CV_PI / 180)) << c.what;
    }
}

TEST(PageTracker, FindsAStillSmearedFarAlongAnyLine) {
    PageTracker tracker(TestTargets());
    const struct {
        int page;
        View view;
        double length, degrees;
    } cases[] = {
        {1, {.roll = 40, .depth = 38}, 34, 60},
        {3, {.tilt = 25, .roll = -20, .depth = 40}, 32, 150},
        {4, {.roll = 100, .depth = 36}, 30, 100},
        {5, {.roll = 10, .depth = 36}, 36, 20},
    };
    for (const auto& c : cases) {
        cv::Mat frame = MakeTable(c.page + 10);
        Draw(frame, MakePage(c.page), c.view);
        SmearAlong(frame, c.length, c.degrees);
        AddNoise(frame, 3, c.page);
        const auto seen = tracker.Process(frame, FOCAL, true);
        ASSERT_EQ(seen.size(), 1u) << "page " << c.page;
        // The sighting holds an index into the target set, so the page is checked by the name
        // found there.
        EXPECT_EQ(tracker.Targets().pages[seen[0].page].name, std::to_string(c.page));
        const auto expected = CornersOf(c.view);
        // As the benchmark counts a hit: each corner within 2 % of the page's diagonal.
        const double tolerance = 0.02 * cv::norm(expected[2] - expected[0]);
        for (int i = 0; i < 4; ++i)
            EXPECT_LT(cv::norm(seen[0].corners[i] - expected[i]), tolerance) << "page " << c.page;
    }
}

}  // namespace
}  // namespace KIVO::Vision::Testing
