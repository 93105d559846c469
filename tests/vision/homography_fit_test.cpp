/*
 * Matches made from a known homography, mixed with random ones, go through FitHomography, which
 * must recover that homography and flag the right matches. Inputs that fix no single homography
 * must give no result.
 */
#include "vision/tracking/homography_fit.h"

#include <random>

#include <gtest/gtest.h>

namespace KIVO::Vision::Testing {
namespace {

// Maps a point and divides by the third coordinate. Under the first test's matrix (256, 0) gives
// (786.4, 248, 1.1024), which is about (713.4, 225.0).
cv::Point2f Apply(const cv::Matx33d& h, cv::Point2f p) {
    const cv::Vec3d q = h * cv::Vec3d(p.x, p.y, 1);
    return {static_cast<float>(q[0] / q[2]), static_cast<float>(q[1] / q[2])};
}

TEST(FitHomography, FindsTheViewThatMostMatchesAgreeOnAndFlagsThem) {
    // A page seen turned and tilted; matches a pixel off or less, and among them matches that lie anywhere.
    const cv::Matx33d truth(1.9, -0.4, 300, 0.5, 1.6, 120, 0.0004, -0.0003, 1);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> onPage(0, 256), inFrame(0, 1280), noise(-0.7f, 0.7f);
    // With 120 outliers only 60 of 180 matches are real, so the view has to be found from a third
    // of them.
    for (const int outliers : {0, 30, 120}) {
        std::vector<cv::Point2f> from, to;
        std::vector<bool> real;
        for (int i = 0; i < 60 + outliers; ++i) {
            const cv::Point2f p(onPage(random), onPage(random));
            const bool inlier = i < 60;
            from.push_back(p);
            to.push_back(inlier ? Apply(truth, p) + cv::Point2f(noise(random), noise(random))
                                : cv::Point2f(inFrame(random), inFrame(random) * 0.56f));
            real.push_back(inlier);
        }
        std::vector<uint8_t> agree;
        const auto fitted = FitHomography(from, to, 5.0, 2000, 0.995, agree);
        ASSERT_TRUE(fitted) << outliers << " outliers";
        ASSERT_EQ(agree.size(), from.size());
        int missed = 0, taken = 0;
        for (size_t i = 0; i < from.size(); ++i) {
            missed += real[i] && !agree[i];
            taken += !real[i] && agree[i];
        }
        EXPECT_EQ(missed, 0) << outliers << " outliers";
        // A random match can land close to its true place by chance, so a couple may be flagged.
        EXPECT_LE(taken, 2) << outliers << " outliers";
        // The corners bound the area the points were drawn from, so an error in the fit shows most
        // there.
        for (const cv::Point2f corner :
             {cv::Point2f(0, 0), cv::Point2f(256, 0), cv::Point2f(256, 256), cv::Point2f(0, 256)})
            EXPECT_LT(cv::norm(Apply(*fitted, corner) - Apply(truth, corner)), 1.0) << outliers << " outliers";
    }
}

TEST(FitHomography, GivesNothingForTooFewMatchesOrMatchesOnALine) {
    std::vector<uint8_t> agree;
    const std::vector<cv::Point2f> three = {{0, 0}, {10, 0}, {0, 10}};
    // A homography has eight unknowns and a match settles two, so four matches are the least.
    EXPECT_FALSE(FitHomography(three, three, 5.0, 2000, 0.995, agree));
    std::vector<cv::Point2f> line;
    for (int i = 0; i < 20; ++i) line.emplace_back(i * 7.0f, i * 3.0f);
    EXPECT_FALSE(FitHomography(line, line, 5.0, 2000, 0.995, agree));
    // Even without a result the flags are resized to the input and cleared.
    EXPECT_EQ(agree, std::vector<uint8_t>(line.size(), 0));
}

}  // namespace
}  // namespace KIVO::Vision::Testing
