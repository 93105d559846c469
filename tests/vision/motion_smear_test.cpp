#include "vision/tracking/motion_smear.h"

#include <functional>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "vision/test_pages.h"

namespace KIVO::Vision::Testing {
namespace {

/// The view's homography from the reference's pixels, as the tracker holds a page's place.
cv::Matx33d FromReference(const View& view, const PageTarget& page) {
    const double k = static_cast<double>(PAGE_W) / page.reference.cols;
    return HomographyOf(view) * cv::Matx33d(k, 0, (k - 1) / 2, 0, k, (k - 1) / 2, 0, 0, 1);
}

TEST(ExposureShare, TellsHowLongTheFrameWasExposedFromAPageThatMovesAndTurns) {
    const struct {
        const char* what;
        double share;  ///< of the time between frames
        std::function<View(double)> at;
    } cases[] = {
        {"half, sliding and turning", 0.5,
         [](double t) { return View{.roll = 4 * t, .depth = 50, .centre = {300 + 40 * t, 270}}; }},
        {"all, across and nearer, turning back", 1.0,
         [](double t) {
             return View{.tilt = 15, .roll = 20 - 5 * t, .depth = 55 - 3 * t, .centre = {420 + 22 * t, 220 + 22 * t}};
         }},
        {"a quarter, fast along a line", 0.25,
         [](double t) { return View{.roll = -30, .depth = 48, .centre = {360 + 60 * t, 280}}; }},
        {"all, turning about its centre", 1.0,
         [](double t) { return View{.roll = 6 * t, .depth = 45, .centre = {480, 270}}; }},
        // Smeared so far that a full-size grid would run out of samples for the whole of its motion.
        {"a quarter, far along a line", 0.25,
         [](double t) { return View{.roll = 60, .depth = 45, .centre = {330 + 90 * t, 200 + 40 * t}}; }},
    };
    const auto targets = TestTargets();
    const PageTarget& target = targets->pages[1];
    const cv::Mat page = MakePage(1), table = MakeTable(5);
    for (const auto& c : cases) {
        // The frame at t = 1, the page drawn at the moments of its exposure and averaged.
        constexpr int MOMENTS = 24;
        cv::Mat sum(table.size(), CV_32F, cv::Scalar(0)), frame;
        for (int i = 0; i < MOMENTS; ++i) {
            cv::Mat moment = table.clone();
            Draw(moment, page, c.at(1 + c.share * ((i + 0.5) / MOMENTS - 0.5)));
            cv::accumulate(moment, sum);
        }
        sum.convertTo(frame, CV_8U, 1.0 / MOMENTS);
        AddNoise(frame, 3, 9);
        const double share = ExposureShare(FramePyramid(frame), target, FromReference(c.at(0), target),
                                           FromReference(c.at(1), target), {0.25, 0.5, 0.75, 1.0});
        EXPECT_EQ(share, c.share) << c.what;
    }
}

}  // namespace
}  // namespace KIVO::Vision::Testing
