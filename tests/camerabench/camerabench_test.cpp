#include <algorithm>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "camerabench/camera_shots.h"
#include "camerabench/page_art.h"
#include "camerabench/phone_camera.h"
#include "feature_baseline.h"

namespace KIVO::CameraBench {
namespace {

// The frames are drawn on one thread, as the generator draws them; many threads only wait for each other here.
[[maybe_unused]] const int ONE_THREAD = (cv::setNumThreads(1), 1);

/// Enough photographs that two pages seldom share one.
const PhotoShelf& Photos() {
    static const PhotoShelf shelf = PhotoShelf::Synthetic(40, 5);
    return shelf;
}

BenchOptions Tiny(uint64_t seed) {
    BenchOptions options;
    options.seed = seed;
    options.pages = 4;
    options.editionPages = 2;
    options.stillsPerCondition = 1;
    options.videoFrames = 2;
    return options;
}

/// Cairo's fonts are let go once all pages are drawn, so that the leak check sees none.
class Fonts : public testing::Environment {
public:
    void TearDown() override { ReleaseFonts(); }
};
[[maybe_unused]] testing::Environment* const FONTS = testing::AddGlobalTestEnvironment(new Fonts);

TEST(CameraBench, TheSameSeedMakesTheSamePagesAndFramesAndAnotherSeedOthers) {
    const ShotMaker first(Photos(), Tiny(3)), second(Photos(), Tiny(3)), other(Photos(), Tiny(4));
    for (int n = 1; n <= 4; ++n) EXPECT_EQ(cv::norm(first.Page(n), second.Page(n), cv::NORM_L1), 0) << n;
    EXPECT_EQ(cv::norm(first.EditionPage(0), second.EditionPage(0), cv::NORM_L1), 0);
    EXPECT_GT(cv::norm(first.Page(1), other.Page(1), cv::NORM_L1), 0);
    // The conditions that draw most from the random numbers: props over the page, highlights, a swept path.
    for (const char* condition : {"covered", "glare", "motion blur"}) {
        cv::RNG a(9), b(9), c(9);
        const Shot one = first.Still(condition, a), two = second.Still(condition, b), three = other.Still(condition, c);
        EXPECT_EQ(cv::norm(one.frame, two.frame, cv::NORM_L1), 0) << condition;
        EXPECT_EQ(TruthOf(one), TruthOf(two)) << condition;
        EXPECT_GT(cv::norm(one.frame, three.frame, cv::NORM_L1), 0) << condition;
    }
    cv::RNG a(2), b(2);
    const auto one = first.Video("leaving-and-back", 2, a), two = second.Video("leaving-and-back", 2, b);
    for (int f = 0; f < 2; ++f) EXPECT_EQ(cv::norm(one[f].frame, two[f].frame, cv::NORM_L1), 0) << f;
}

/// A light page on a dark table, seen from each view: the frame's light, summed and weighed by place, must give the
/// area and the centre of the quadrangle that the truth's corners span, pixel centres whole. A corner convention
/// half a pixel off moves the centre by half a pixel; bilinear drawing under perspective moves it by a few hundredths.
TEST(CameraBench, TruthCornersBoundThePageThatTheCameraDrew) {
    const double page = 200, table = 50;
    const cv::Mat paper(PAGE_PIXELS_H, PAGE_PIXELS_W, CV_8U, cv::Scalar(page));
    const double s = UNITS_PER_PIXEL, w = PAGE_PIXELS_W * s, h = PAGE_PIXELS_H * s;
    const std::vector<Layer> layers = {
        Layer(cv::Mat(64, 64, CV_8U, cv::Scalar(table)), {}, {1, 0, -32, 0, 1, -32, 0, 0, 1}, true),
        Layer(paper, {}, {s, 0, -w / 2, 0, s, -h / 2, 0, 0, 1})};
    Exposure exposure;
    exposure.signal = 1;
    exposure.gain = 1;
    exposure.defocus = 0;
    exposure.vignetting = 0;
    exposure.readNoise = 0;

    const struct {
        double distance, tilt, azimuth, roll;
        cv::Point2d lookAt;
    } views[] = {{70, 0, 0, 0, {0, 0}}, {60, 55, 30, 200, {1.5, -2}}, {120, 20, 100, 77, {-3, 4}}};
    cv::RNG random(1);
    for (const auto& v : views) {
        View view;
        view.distance = v.distance, view.tilt = v.tilt, view.azimuth = v.azimuth, view.roll = v.roll;
        view.lookAt = v.lookAt;
        const cv::Matx33d toFrame = PlaneToFrame(view);
        std::vector<cv::Point2f> corners;
        for (const cv::Point2d c : {cv::Point2d(-w / 2, -h / 2), cv::Point2d(w / 2, -h / 2), cv::Point2d(w / 2, h / 2),
                                    cv::Point2d(-w / 2, h / 2)})
            corners.push_back(ProjectToPixels(toFrame, c));
        const cv::Moments truth = cv::moments(corners);
        ASSERT_GT(truth.m00, 1000);

        // Averaged over a few frames, so that the sensor's noise does not move the centre.
        cv::Mat light(FRAME_H, FRAME_W, CV_64F, cv::Scalar(0));
        constexpr int FRAMES = 8;
        for (int i = 0; i < FRAMES; ++i) {
            cv::Mat frame;
            Capture(layers, {view}, exposure, random).convertTo(frame, CV_64F);
            light += (frame - table) / (page - table) / FRAMES;
        }
        const cv::Rect around = cv::boundingRect(corners) + cv::Size(6, 6) - cv::Point(3, 3);
        double area = 0, x = 0, y = 0;
        for (int row = around.y; row < around.br().y; ++row) {
            for (int col = around.x; col < around.br().x; ++col) {
                const double cover = light.at<double>(row, col);
                area += cover, x += cover * col, y += cover * row;
            }
        }
        EXPECT_NEAR(area / truth.m00, 1, 0.004) << v.tilt;
        EXPECT_NEAR(x / area, truth.m10 / truth.m00, 0.12) << v.tilt;
        EXPECT_NEAR(y / area, truth.m01 / truth.m00, 0.12) << v.tilt;
    }
}

TEST(FeatureBaseline, FindsAPlainPageWhereItLiesAndNothingOnATableWithout) {
    BenchOptions options = Tiny(6);
    options.editionPages = 0;
    const ShotMaker maker(Photos(), options);
    std::vector<cv::Mat> pages;
    for (int n = 1; n <= options.pages; ++n) pages.push_back(maker.Page(n));
    for (const auto kind : {Bench::FeatureBaseline::Kind::Orb, Bench::FeatureBaseline::Kind::Sift}) {
        const Bench::FeatureBaseline baseline(kind, pages);
        cv::RNG random(21);
        for (int i = 0; i < 2; ++i) {
            const Shot shot = maker.Still("plain", random);
            ASSERT_EQ(shot.pages.size(), 1u);
            const auto found = baseline.Process(shot.frame);
            ASSERT_FALSE(found.empty());  // the most voted first
            EXPECT_EQ(std::to_string(found[0].page + 1), shot.pages[0].name);
            const auto& truth = shot.pages[0].corners;
            const double diagonal = cv::norm(truth[0] - truth[2]);
            for (int c = 0; c < 4; ++c) EXPECT_LT(cv::norm(found[0].corners[c] - truth[c]), 0.02 * diagonal);
        }
        EXPECT_TRUE(baseline.Process(maker.Still("no page", random).frame).empty());
    }
}

}  // namespace
}  // namespace KIVO::CameraBench
