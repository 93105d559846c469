#include "vision/tracking/page_tracker.h"

#include <functional>

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "vision/test_pages.h"
#include "vision/tracking/page_screening.h"
#include "vision/tracking/target_builder.h"

namespace KIVO::Vision::Testing {
namespace {

/// Smears the frame along x by `length` pixels, as a camera moving in its exposure does.
void Smear(cv::Mat& frame, int length) {
    cv::blur(frame, frame, {length, 1});
}

/// Puts a striped toy before the left part of the page, over `share` of its width.
void CoverWithToy(cv::Mat& frame, const View& view, double share) {
    const auto corners = CornersOf(view);
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    for (const auto& c : corners) {
        left = std::min(left, c.x), right = std::max(right, c.x);
        top = std::min(top, c.y), bottom = std::max(bottom, c.y);
    }
    const int width = static_cast<int>((right - left) * share);
    for (int x = 0; x < width; ++x) {
        const int shade = (x / 9) % 2 ? 40 : 200;
        cv::line(frame, {static_cast<int>(left) + x, static_cast<int>(top) - 5},
                 {static_cast<int>(left) + x, static_cast<int>(bottom) + 5}, shade);
    }
}

double WorstCornerError(const PageSighting& seen, const View& view) {
    const auto expected = CornersOf(view);
    double worst = 0;
    for (int i = 0; i < 4; ++i) worst = std::max(worst, cv::norm(seen.corners[i] - expected[i]));
    return worst;
}

TEST(PageTracker, FindsTheRightPageWithItsCornersInStills) {
    const struct {
        const char* what;
        int page;
        View view;
        double blur = 0;         ///< pixels
        int smear = 0;           ///< pixels of motion along x
        double covered = 0;      ///< share of the page's width hidden from the left, its left corners with it
        double tolerance = 1.0;  ///< pixels; hidden corners are where the part in view puts them
    } cases[] = {
        {"square on", 2, {.depth = 40}},
        {"tilted 50 degrees", 4, {.tilt = 50, .roll = 10, .depth = 38}},
        {"small and turned", 1, {.roll = -25, .depth = 95, .centre = {300, 200}}},
        {"half out of view", 3, {.depth = 24, .centre = {FRAME_W - 60.0, FRAME_H / 2.0}}},
        {"out of focus", 5, {.tilt = 20, .depth = 40}, 3.5},
        {"upside down", 0, {.roll = 170, .depth = 42}},
        {"smeared by motion", 2, {.roll = 30, .depth = 40}, 0, 15},
        {"a quarter covered by a striped toy", 4, {.depth = 40}, 0, 0, 0.28, 3.0},
    };
    PageTracker tracker(TestTargets());
    for (const auto& c : cases) {
        cv::Mat frame = MakeTable(c.page);
        Draw(frame, MakePage(c.page), c.view);
        if (c.covered > 0) CoverWithToy(frame, c.view, c.covered);
        if (c.blur > 0) cv::GaussianBlur(frame, frame, {0, 0}, c.blur);
        if (c.smear > 0) Smear(frame, c.smear);
        AddNoise(frame, 3, c.page);
        const auto seen = tracker.Process(frame, FOCAL, true);
        ASSERT_EQ(seen.size(), 1u) << c.what;
        EXPECT_EQ(tracker.Targets().pages[seen[0].page].name, std::to_string(c.page)) << c.what;
        EXPECT_LT(WorstCornerError(seen[0], c.view), c.tolerance) << c.what;
    }
}

TEST(PageTracker, FindsNoPageWhereThereIsNone) {
    PageTracker tracker(TestTargets());
    cv::Mat otherEdition = MakeTable(9);
    Draw(otherEdition, MakePage(2, 2), {.depth = 40});  // the same furniture around other content
    cv::Mat softOtherEdition, smearedOtherEdition = otherEdition.clone();
    cv::GaussianBlur(otherEdition, softOtherEdition, {0, 0}, 3.5);
    Smear(smearedOtherEdition, 15);
    AddNoise(otherEdition, 3, 9);
    AddNoise(softOtherEdition, 3, 9);
    AddNoise(smearedOtherEdition, 3, 9);
    cv::Mat covered = MakeTable(8);
    Draw(covered, MakePage(2), {.depth = 40});
    cv::rectangle(covered, {0, 0, FRAME_W, FRAME_H * 4 / 5}, 128, cv::FILLED);  // all but the footer hidden
    // Page 3's pictures without the page around them (its header, footer and price boxes blank), as a poster with the
    // same pictures shows them, a toy before their left part: its own cells match, its furniture not.
    cv::Mat picturesOnly = MakePage(3);
    for (const cv::Rect furniture : {cv::Rect(0, 0, PAGE_W, 55), cv::Rect(0, PAGE_H - 30, PAGE_W, 30),
                                     cv::Rect(279, 249, 112, 42), cv::Rect(29, 479, 112, 42)})
        picturesOnly(furniture).setTo(235);
    const View posterView{.roll = 4, .depth = 40};
    cv::Mat poster = MakeTable(6);
    Draw(poster, picturesOnly, posterView);
    CoverWithToy(poster, posterView, 0.3);
    AddNoise(poster, 3, 6);
    const struct {
        const char* what;
        cv::Mat frame;
    } cases[] = {
        {"table", MakeTable(7)},
        {"black", cv::Mat(FRAME_H, FRAME_W, CV_8U, cv::Scalar(0))},
        {"tiny", cv::Mat(8, 8, CV_8U, cv::Scalar(90))},
        {"empty", cv::Mat()},
        {"another edition", otherEdition},
        {"another edition out of focus", softOtherEdition},
        {"another edition smeared by motion", smearedOtherEdition},
        {"only the shared footer", covered},
        {"a page's pictures alone, in part covered", poster},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(tracker.Process(c.frame, FOCAL, true).empty()) << c.what;
        EXPECT_TRUE(tracker.Process(c.frame, FOCAL, false).empty()) << c.what;
    }
}

TEST(PageTracker, FindsAPageAQuarterOfTheFrameHighAmongManyPages) {
    // Some 135 pixels high: coarser than the data set's features hold the page, so that in a set of many pages of
    // one layout few of its features point to it alone.
    constexpr double QUARTER = 176;
    const struct {
        int page;
        View view;
    } cases[] = {
        {7, {.roll = 0, .depth = QUARTER, .centre = {220, 150}}},
        {12, {.roll = 130, .depth = QUARTER, .centre = {700, 380}}},
        {23, {.tilt = 20, .roll = -70, .depth = QUARTER * 0.95, .centre = {480, 300}}},
        {31, {.roll = 180, .depth = QUARTER * 1.05, .centre = {820, 140}}},
    };
    PageTracker tracker(TestTargets(40));
    for (const auto& c : cases) {
        cv::Mat frame = MakeTable(c.page);
        Draw(frame, MakePage(c.page), c.view);
        cv::GaussianBlur(frame, frame, {0, 0}, 0.7);
        AddNoise(frame, 3, c.page);
        const auto seen = tracker.Process(frame, FOCAL, true);
        ASSERT_EQ(seen.size(), 1u) << c.page;
        EXPECT_EQ(tracker.Targets().pages[seen[0].page].name, std::to_string(c.page));
        EXPECT_LT(WorstCornerError(seen[0], c.view), 1.0) << c.page;
    }
    // The same pages of another edition at that size, with the furniture and the layout of these, are none of them.
    for (const auto& c : cases) {
        cv::Mat frame = MakeTable(c.page + 1);
        Draw(frame, MakePage(c.page, 2), c.view);
        AddNoise(frame, 3, c.page);
        EXPECT_TRUE(tracker.Process(frame, FOCAL, true).empty()) << c.page;
    }
}

TEST(PageTracker, FindsAPageCloseBeforeTheCameraThatGivesTheIndexFewClearVotes) {
    // Over three frames high, a fifth of it in view, soft and noisy: its features lie far from their stored twins, so
    // that hardly any is clearly nearer to it than to another page of the layout, yet it matches alone.
    const View view{.roll = 168, .depth = 13, .centre = {FRAME_W - 120.0, FRAME_H / 2.0 + 80}};
    PageTracker tracker(TestTargets(40));
    cv::Mat frame = MakeTable(24);
    Draw(frame, MakePage(24), view);
    cv::GaussianBlur(frame, frame, {0, 0}, 2.4);
    AddNoise(frame, 10, 24);
    const auto seen = tracker.Process(frame, FOCAL, true);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(tracker.Targets().pages[seen[0].page].name, "24");
}

/// A page of a catalogue whose furniture takes much of the page: a wide header, a side band and a footer, the same
/// on every page, around `content`.
cv::Mat WithWideFurniture(cv::Mat content) {
    cv::rectangle(content, {0, 0, PAGE_W, 120}, 70, cv::FILLED);
    cv::putText(content, "KIVO CATALOGUE", {20, 50}, cv::FONT_HERSHEY_DUPLEX, 1.0, 250, 2, cv::LINE_AA);
    cv::putText(content, "new this year", {20, 95}, cv::FONT_HERSHEY_SIMPLEX, 0.8, 210, 2, cv::LINE_AA);
    cv::rectangle(content, {0, 120, 90, PAGE_H - 120}, 200, cv::FILLED);
    for (int y = 150; y < PAGE_H - 60; y += 60) {
        cv::rectangle(content, {12, y, 66, 40}, 40, 2);
        cv::putText(content, std::to_string(y), {18, y + 27}, cv::FONT_HERSHEY_SIMPLEX, 0.5, 30, 1, cv::LINE_AA);
    }
    cv::rectangle(content, {0, PAGE_H - 60, PAGE_W, 60}, 40, cv::FILLED);
    cv::putText(content, "build your world", {110, PAGE_H - 22}, cv::FONT_HERSHEY_SIMPLEX, 0.8, 230, 2, cv::LINE_AA);
    return content;
}

/// A tracker of pages 0 to 3, each with the catalogue's furniture widened by a band down its side.
PageTracker WideFurnitureTracker() {
    std::vector<PageSource> sources;
    for (int i = 0; i < 4; ++i) sources.push_back({std::to_string(i), WithWideFurniture(MakePage(i))});
    BuildReport report;
    return PageTracker(std::make_shared<const TargetSet>(BuildTargetSet(sources, report)));
}

/// That the still shows the page named `name` and no other.
void ExpectOnlyPage(PageTracker& tracker, const cv::Mat& still, const std::string& name) {
    const auto seen = tracker.Process(still, FOCAL, true);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(tracker.Targets().pages[seen[0].page].name, name);
}

TEST(PageTracker, NeverTakesAPageOfAnotherEditionThatSharesSomeOfItsPictures) {
    // Another edition's page keeps the furniture and the upper part of page 2's pictures; below, pictures of its own.
    // The furniture and the part it keeps match in full, the rest not at all; a toy over page 2 hides some of its
    // furniture as well as of its own pictures.
    PageTracker tracker = WideFurnitureTracker();
    const View view{.roll = 6, .depth = 40};
    for (const double kept : {0.45, 0.55, 0.65}) {
        cv::Mat mixed = MakePage(2, 2);
        const int rows = 120 + static_cast<int>((PAGE_H - 180) * kept);
        MakePage(2)(cv::Rect(0, 0, PAGE_W, rows)).copyTo(mixed(cv::Rect(0, 0, PAGE_W, rows)));
        cv::Mat frame = MakeTable(9);
        Draw(frame, WithWideFurniture(mixed), view);
        AddNoise(frame, 3, 9);
        const auto seen = tracker.Process(frame, FOCAL, true);
        EXPECT_TRUE(seen.empty()) << "kept " << kept << ": took page " << tracker.Targets().pages[seen[0].page].name;
    }
    cv::Mat covered = MakeTable(9);
    Draw(covered, WithWideFurniture(MakePage(2)), view);
    CoverWithToy(covered, view, 0.3);
    AddNoise(covered, 3, 9);
    ExpectOnlyPage(tracker, covered, "2");
}

/// Lays a thing with a dotted texture of its own over the part of the page that `part` gives in the page's pixels.
void CoverWithDottedThing(cv::Mat& frame, const View& view, const cv::Rect& part) {
    cv::Mat thing(PAGE_H, PAGE_W, CV_8U, cv::Scalar(0)), mask(PAGE_H, PAGE_W, CV_8U, cv::Scalar(0));
    cv::RNG random(41);
    thing(part).setTo(150);
    for (int i = 0; i < part.area() / 300; ++i) {
        const cv::Point at(part.x + random.uniform(0, part.width), part.y + random.uniform(0, part.height));
        cv::circle(thing, at, random.uniform(3, 9), random.uniform(20, 250), cv::FILLED, cv::LINE_AA);
    }
    mask(part).setTo(255);
    cv::Mat warpedThing, warpedMask;
    cv::warpPerspective(thing, warpedThing, HomographyOf(view), frame.size());
    cv::warpPerspective(mask, warpedMask, HomographyOf(view), frame.size());
    warpedThing.copyTo(frame, warpedMask);
}

TEST(PageTracker, FindsAPageWhosePicturesAThingOnTheTableMostlyCovers) {
    // A dotted thing over a third of the page, most of its pictures and some of its side band: fewer than half of
    // its own cells in view look as it does, yet around the thing all of it does.
    PageTracker tracker = WideFurnitureTracker();
    const View view{.roll = 6, .depth = 40};
    cv::Mat covered = MakeTable(9);
    Draw(covered, WithWideFurniture(MakePage(2)), view);
    CoverWithDottedThing(covered, view, {60, 160, 320, 260});
    AddNoise(covered, 3, 9);
    const auto seen = tracker.Process(covered, FOCAL, true);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(tracker.Targets().pages[seen[0].page].name, "2");
    EXPECT_LT(WorstCornerError(seen[0], view), 1.0);
}

TEST(PageTracker, NeverTakesAPhotographOnTheTableThatAPagesPicturesWereCutFrom) {
    // The photograph on the table shows page 2's pictures (all of them, or their upper four fifths) with other things
    // around them, so large that the page's header and footer would lie out of view: its own cells match, its side
    // band does not, as if a toy covered it. The page itself, seen so, is found.
    PageTracker tracker = WideFurnitureTracker();
    const View view{.roll = 4, .depth = 24};
    for (const double kept : {0.8, 1.0}) {
        cv::Mat photograph = MakeTable(4);
        cv::resize(photograph, photograph, {PAGE_W, PAGE_H});
        const cv::Rect pictures(90, 120, PAGE_W - 90, static_cast<int>((PAGE_H - 180) * kept));
        WithWideFurniture(MakePage(2))(pictures).copyTo(photograph(pictures));
        cv::Mat frame = MakeTable(6);
        Draw(frame, photograph, view);
        AddNoise(frame, 3, 6);
        const auto seen = tracker.Process(frame, FOCAL, true);
        EXPECT_TRUE(seen.empty()) << "kept " << kept << ": took page " << tracker.Targets().pages[seen[0].page].name;
    }
    cv::Mat frame = MakeTable(6);
    Draw(frame, WithWideFurniture(MakePage(2)), view);
    AddNoise(frame, 3, 6);
    ExpectOnlyPage(tracker, frame, "2");
}

/// A page of a layout that only some pages have: the catalogue's furniture, the layout's own panels and pictures, and
/// a small corner of detail that this page alone shows.
cv::Mat MakeLayoutPage(int number) {
    cv::Mat page = MakePage(0, 100);  // edition 100's content stands for the layout's shared panels
    cv::Rect own(40, 330, 150, 120);
    page(own).setTo(235);
    cv::RNG random(static_cast<uint64_t>(number) * 977 + 5);
    for (int i = 0; i < 14; ++i) {
        const cv::Point at(own.x + random.uniform(5, own.width - 5), own.y + random.uniform(5, own.height - 5));
        cv::circle(page, at, random.uniform(3, 14), random.uniform(0, 180), cv::FILLED, cv::LINE_AA);
    }
    return page;
}

/// Three pages of their own and two of one layout, numbered `a` and `b`, which only their corner of their own tells
/// apart.
TargetSet LayoutTargets(int a, int b) {
    std::vector<PageSource> sources;
    for (int i = 0; i < 3; ++i) sources.push_back({std::to_string(i), MakePage(i)});
    sources.push_back({std::to_string(a), MakeLayoutPage(a)});
    sources.push_back({std::to_string(b), MakeLayoutPage(b)});
    BuildReport report;
    return BuildTargetSet(sources, report);
}

/// A page of that layout on table `table`, as the camera sees it from `view`.
cv::Mat LayoutFrame(int number, const View& view, int table) {
    cv::Mat frame = MakeTable(table);
    Draw(frame, MakeLayoutPage(number), view);
    AddNoise(frame, 3, table);
    return frame;
}

TEST(PageTracker, NeverTakesAPageOutsideTheSetForOneOfTheSameLayout) {
    // Two pages of one layout are in the set, a third of that layout is not; nothing else tells them apart but the
    // corner of their own.
    PageTracker tracker(std::make_shared<const TargetSet>(LayoutTargets(10, 11)));
    for (const View& view : {View{.depth = 40}, View{.tilt = 30, .roll = 8, .depth = 44}}) {
        const cv::Mat inSet = LayoutFrame(10, view, 4), outside = LayoutFrame(12, view, 4);
        const auto seen = tracker.Process(inSet, FOCAL, true);
        ASSERT_EQ(seen.size(), 1u) << "tilted " << view.tilt;
        EXPECT_EQ(tracker.Targets().pages[seen[0].page].name, "10");
        EXPECT_TRUE(tracker.Process(outside, FOCAL, true).empty());
        for (int frame = 0; frame < 4; ++frame) EXPECT_TRUE(tracker.Process(outside, FOCAL).empty());
    }
}

TEST(PageTracker, FindsAPageWhoseOwnFeaturesAreLostUnderItsLayoutTwinsPose) {
    // Page 12 gives no features at all, as a page that is smeared or far gives too few of its own; page 10 of its
    // layout is the only candidate, and its own cells refuse it.
    TargetSet set = LayoutTargets(10, 12);
    PageTarget& last = set.pages.back();
    set.points.resize(last.firstFeature);
    set.descriptors = set.descriptors.rowRange(0, static_cast<int>(last.firstFeature)).clone();
    last.featureCount = 0;
    set.index.Build(set.descriptors);
    set.LinkFeatures();
    PageTracker tracker(std::make_shared<const TargetSet>(std::move(set)));

    for (const View& view : {View{.depth = 40}, View{.tilt = 35, .roll = -20, .depth = 46}}) {
        // Page 13 is of the same layout, in no data set.
        const cv::Mat inSet = LayoutFrame(12, view, 6), outside = LayoutFrame(13, view, 6);
        const auto seen = tracker.Process(inSet, FOCAL, true);
        ASSERT_EQ(seen.size(), 1u) << "tilted " << view.tilt;
        EXPECT_EQ(tracker.Targets().pages[seen[0].page].name, "12");
        EXPECT_LT(WorstCornerError(seen[0], view), 1.0);
        EXPECT_TRUE(tracker.Process(outside, FOCAL, true).empty()) << "tilted " << view.tilt;
    }
}

TEST(PageScreening, ScoresThePageInViewFarAboveItsLayoutTwinUnderItsPose) {
    // A candidate of the layout that lies where its twin was screened is refused by its score there without being
    // aligned: the twin must score low under the pose of the page in view, and the page itself high.
    const TargetSet set = LayoutTargets(10, 11);
    const auto named = [&](const std::string& name) {
        const auto page =
            std::find_if(set.pages.begin(), set.pages.end(), [&](const auto& p) { return p.name == name; });
        return static_cast<int>(page - set.pages.begin());
    };
    const int twin = named("10"), shown = named("11");
    const PageScreening screening(set);
    for (const View& view : {View{.depth = 40}, View{.tilt = 30, .roll = -25, .depth = 44}}) {
        const FramePyramid frame(LayoutFrame(11, view, 4));
        // Reference pixels to the page's, and on to the frame's.
        const double s = double(PAGE_W) / set.pages[twin].reference.cols;
        const cv::Matx33d homography =
            HomographyOf(view) * cv::Matx33d(s, 0, 0.5 * s - 0.5, 0, s, 0.5 * s - 0.5, 0, 0, 1);
        const std::vector<float> scores = screening.Scores(frame, set, homography, twin);
        ASSERT_EQ(scores.size(), set.pages.size());
        EXPECT_GT(scores[shown], 0.8f) << "tilted " << view.tilt;
        EXPECT_LT(scores[twin], 0.3f) << "tilted " << view.tilt;
        const Screening best = screening.Screen(frame, set, homography, twin);
        EXPECT_EQ(best.page, shown);
        EXPECT_EQ(best.score, scores[shown]);
        float next = NO_SCORE;
        for (int page = 0; page < static_cast<int>(scores.size()); ++page) {
            if (page != shown) next = std::max(next, scores[page]);
        }
        EXPECT_EQ(best.next, next);
    }
}

TEST(PageTracker, FollowsAPageAtRestWithoutShakingAndAMovingOneWithoutDrifting) {
    PageTracker tracker(TestTargets());
    const cv::Mat page = MakePage(5), table = MakeTable(5);
    std::vector<cv::Point2d> topLeft;
    for (int frame = 0; frame < 40; ++frame) {
        // Still for twenty frames, then sliding and turning.
        const double t = std::max(0, frame - 20);
        const View view{.tilt = 15, .roll = t * 0.5, .depth = 42, .centre = {FRAME_W / 2.0 + t * 4, FRAME_H / 2.0}};
        cv::Mat picture = table.clone();
        Draw(picture, page, view);
        AddNoise(picture, 3, frame);
        const auto seen = tracker.Process(picture, FOCAL);
        ASSERT_EQ(seen.size(), 1u) << "frame " << frame;
        EXPECT_LT(WorstCornerError(seen[0], view), 0.5) << "frame " << frame;
        if (frame < 20) topLeft.push_back(seen[0].corners[0]);
    }
    cv::Scalar mean, deviation;
    cv::meanStdDev(topLeft, mean, deviation);
    EXPECT_LT(std::hypot(deviation[0], deviation[1]), 0.1);
}

TEST(PageTracker, TracksBothPagesOfASpreadAndLosesThemWhenTheyGo) {
    PageTracker tracker(TestTargets());
    cv::Mat spread = MakeTable(3);
    const View left{.tilt = 10, .depth = 60, .column = 0, .columns = 2};
    View right = left;
    right.column = 1;
    Draw(spread, MakePage(2), left);
    Draw(spread, MakePage(3), right);
    AddNoise(spread, 3, 3);
    for (int frame = 0; frame < 4; ++frame) tracker.Process(spread, FOCAL);
    auto seen = tracker.Process(spread, FOCAL);
    ASSERT_EQ(seen.size(), 2u);
    std::sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.page < b.page; });
    EXPECT_EQ(seen[0].page, 2);
    EXPECT_EQ(seen[1].page, 3);
    EXPECT_LT(WorstCornerError(seen[0], left), 1.0);
    EXPECT_LT(WorstCornerError(seen[1], right), 1.0);
    EXPECT_TRUE(tracker.Process(MakeTable(3), FOCAL).empty());
}

TEST(PageTracker, FindsTheFacingPageOfAFollowedPageSoonAfterItIsLaidBesideIt) {
    PageTracker tracker(TestTargets());
    const cv::Mat table = MakeTable(5);
    const View left{.tilt = 10, .depth = 60, .column = 0, .columns = 2};
    View right = left;
    right.column = 1;
    cv::Mat alone = table.clone(), spread = table.clone();
    Draw(alone, MakePage(2), left);
    Draw(spread, MakePage(2), left);
    Draw(spread, MakePage(3), right);
    AddNoise(alone, 3, 5);
    AddNoise(spread, 3, 6);
    for (int frame = 0; frame < 6; ++frame) ASSERT_EQ(tracker.Process(alone, FOCAL).size(), 1u) << "frame " << frame;
    // Feature search runs beside one page only now and then: within three frames the facing page is found where
    // the spread puts it.
    std::vector<PageSighting> seen;
    for (int frame = 0; frame < 3 && seen.size() < 2; ++frame) seen = tracker.Process(spread, FOCAL);
    ASSERT_EQ(seen.size(), 2u);
    std::sort(seen.begin(), seen.end(), [](const auto& a, const auto& b) { return a.page < b.page; });
    EXPECT_EQ(seen[1].page, 3);
    EXPECT_LT(WorstCornerError(seen[1], right), 1.0);
}

/// A frame of a page that moves during the exposure, which lasts `exposure` of the time between frames: the page
/// drawn at the moments of it, averaged.
cv::Mat MovingFrame(const cv::Mat& table, const cv::Mat& page, const std::function<View(double)>& at, double t,
                    double exposure, int seed) {
    constexpr int MOMENTS = 8;
    cv::Mat sum(table.size(), CV_32F, cv::Scalar(0));
    for (int i = 0; i < MOMENTS; ++i) {
        cv::Mat moment = table.clone();
        Draw(moment, page, at(t + exposure * ((i + 0.5) / MOMENTS - 0.5)));
        cv::accumulate(moment, sum);
    }
    cv::Mat frame;
    sum.convertTo(frame, CV_8U, 1.0 / MOMENTS);
    AddNoise(frame, 3, seed);
    return frame;
}

double ShareInView(const View& view) {
    const auto corners = CornersOf(view);
    std::vector<cv::Point2f> quad(corners.begin(), corners.end()), common;
    const std::vector<cv::Point2f> frame = {{0, 0}, {FRAME_W, 0}, {FRAME_W, FRAME_H}, {0, FRAME_H}};
    return cv::intersectConvexConvex(quad, frame, common) / std::abs(cv::contourArea(quad));
}

TEST(PageTracker, FollowsAPageThatMovesFastAlongABentPathSmearedByItsMotion) {
    PageTracker tracker(TestTargets());
    const cv::Mat page = MakePage(4), table = MakeTable(4);
    // A hand swinging the camera from rest to some 30 pixels a frame, turning as it goes, smeared over the whole
    // frame time.
    const auto at = [](double t) {
        return View{.tilt = 10 + 5 * std::sin(t * 0.2),
                    .roll = 8 * std::sin(t * 0.15),
                    .depth = 60 * (1 + 0.1 * std::sin(t * 0.1)),
                    .centre = {FRAME_W / 2.0 + 220 * std::cos(t * 0.12), FRAME_H / 2.0 + 90 * std::cos(t * 0.21)}};
    };
    int followed = 0;
    for (int frame = 0; frame < 45; ++frame) {
        const auto seen = tracker.Process(MovingFrame(table, page, at, frame, 1, frame), FOCAL);
        // Found in the first frames, while the smear is short, and then followed throughout.
        if (frame < 3) continue;
        ASSERT_LE(seen.size(), 1u);
        if (seen.size() == 1 && seen[0].page == 4 && WorstCornerError(seen[0], at(frame)) < 4) ++followed;
    }
    EXPECT_GE(followed, 41);
}

TEST(PageTracker, FindsAPageSmearedFromTheFirstFrameItIsSeenAndFollowsItButNeverOneOfAnotherEdition) {
    // A hand sweeping the camera at 30 pixels a frame from before the page comes into view, smeared over the whole
    // frame time: the page is smeared by 30 pixels in every frame. Found while smeared, it must be followed on from
    // there, as moving the way it came.
    const auto at = [](double t) {
        return View{.tilt = 10, .roll = 20, .depth = 45, .centre = {80 + 30 * t, FRAME_H / 2.0 + 40 - 6 * t}};
    };
    const cv::Mat table = MakeTable(7);
    for (const int edition : {1, 2}) {
        PageTracker tracker(TestTargets());
        const cv::Mat page = MakePage(3, edition);
        int firstHit = -1;
        for (int frame = 0; frame < 20; ++frame) {
            const auto seen = tracker.Process(MovingFrame(table, page, at, frame, 1, frame), FOCAL);
            ASSERT_LE(seen.size(), 1u) << "frame " << frame;
            if (edition == 2) {
                EXPECT_TRUE(seen.empty()) << "a page of another edition taken in frame " << frame;
                continue;
            }
            const bool hit = seen.size() == 1 && seen[0].page == 3 && WorstCornerError(seen[0], at(frame)) < 5;
            if (hit && firstHit < 0) firstHit = frame;
            if (firstHit >= 0) EXPECT_TRUE(hit) << "frame " << frame;
        }
        if (edition == 1) {
            EXPECT_GE(firstHit, 0);
            EXPECT_LE(firstHit, 2);
        }
    }
}

TEST(PageTracker, KeepsFollowingAPageWhoseHandTurnsAtOnce) {
    PageTracker tracker(TestTargets());
    const cv::Mat page = MakePage(2), table = MakeTable(2);
    // At rest, then at once across at 34 pixels a frame, then at once down as fast, smeared over half the frame time:
    // at the start and at the turn every guess from the motion so far lies 34 pixels or more off.
    const auto at = [](double t) {
        const double across = std::clamp(t - 4, 0.0, 12.0), down = std::max(t - 16, 0.0);
        return View{
            .tilt = 12, .depth = 70, .centre = {FRAME_W / 2.0 - 200 + 34 * across, FRAME_H / 2.0 - 150 + 34 * down}};
    };
    for (int frame = 0; frame < 24; ++frame) {
        const auto seen = tracker.Process(MovingFrame(table, page, at, frame, 0.5, frame), FOCAL);
        if (frame < 3) continue;
        ASSERT_EQ(seen.size(), 1u) << "frame " << frame;
        EXPECT_EQ(seen[0].page, 2);
        EXPECT_LT(WorstCornerError(seen[0], at(frame)), 5) << "frame " << frame;
    }
}

TEST(PageTracker, FindsAPageThatLeftTheViewAgainSoonAfterItComesBack) {
    PageTracker tracker(TestTargets());
    const cv::Mat page = MakePage(3), table = MakeTable(6);
    // Out to the right in under a second, up to 47 pixels a frame, away for two thirds of a second, and back as fast.
    const auto at = [](double t) {
        const auto ease = [](double x) { return 0.5 - 0.5 * std::cos(CV_PI * std::clamp(x, 0.0, 1.0)); };
        const double out = ease((t - 8) / 24) - ease((t - 52) / 24);
        return View{.tilt = 12, .depth = 65, .centre = {FRAME_W / 2.0 + 720 * out, FRAME_H / 2.0}};
    };
    int cameBack = -1, foundAgain = -1;
    bool left = false;
    for (int frame = 0; frame < 82; ++frame) {
        const auto seen = tracker.Process(MovingFrame(table, page, at, frame, 0.5, frame), FOCAL);
        const double share = ShareInView(at(frame));
        if (frame < 8) ASSERT_EQ(seen.size(), 1u) << "frame " << frame;
        if (share == 0) {
            EXPECT_TRUE(seen.empty()) << "frame " << frame;
            left = true;
        }
        if (left && cameBack < 0 && share > 0.25) cameBack = frame;
        if (cameBack >= 0 && foundAgain < 0 && seen.size() == 1 && seen[0].page == 3 &&
            WorstCornerError(seen[0], at(frame)) < 4)
            foundAgain = frame;
    }
    ASSERT_GE(cameBack, 0);
    ASSERT_GE(foundAgain, 0);
    EXPECT_LE(foundAgain - cameBack, 3);
}

TEST(PageTracker, FindsAPageThatComesBackFastAndTurnedWhileItIsStillSmeared) {
    PageTracker tracker(TestTargets());
    const cv::Mat page = MakePage(1), table = MakeTable(3);
    // Out to the right in under a second, away for a second and a half while the hand turns by 35 degrees and comes
    // nearer, and back at up to 52 pixels a frame, smeared over half the frame time: where it left it lines up no
    // more, and its features find it only once it has slowed down.
    const auto at = [](double t) {
        const auto ease = [](double x) { return 0.5 - 0.5 * std::cos(CV_PI * std::clamp(x, 0.0, 1.0)); };
        const double out = ease((t - 6) / 24) - ease((t - 70) / 30), turned = ease((t - 36) / 20);
        return View{.tilt = 10,
                    .roll = -35 * turned,
                    .depth = 70 - 12 * turned,
                    .centre = {FRAME_W / 2.0 + 1000 * out, FRAME_H / 2.0 + 40 * out}};
    };
    int cameBack = -1, foundAgain = -1;
    for (int frame = 0; frame < 100; ++frame) {
        const auto seen = tracker.Process(MovingFrame(table, page, at, frame, 0.5, frame), FOCAL);
        ASSERT_LE(seen.size(), 1u) << "frame " << frame;
        const bool hit = seen.size() == 1 && seen[0].page == 1 && WorstCornerError(seen[0], at(frame)) < 4;
        if (frame > 30 && cameBack < 0 && ShareInView(at(frame)) > 0.25) cameBack = frame;
        if (cameBack >= 0 && foundAgain < 0 && hit) foundAgain = frame;
        // Once found again, it is followed on.
        if (foundAgain >= 0) EXPECT_TRUE(hit) << "frame " << frame;
    }
    ASSERT_GE(cameBack, 0);
    ASSERT_GE(foundAgain, 0);
    EXPECT_LE(foundAgain - cameBack, 4);
}

TEST(PageTracker, KeepsUpWithAFastPageFoundAgainTwoFramesAfterItWasLost) {
    PageTracker tracker(TestTargets());
    const cv::Mat page = MakePage(5), table = MakeTable(5);
    // At rest, hidden for one frame, and from then on across at 48 pixels a frame, smeared over half the frame time:
    // the search finds it only now and then, and from where it was found it lies 48 pixels off in the next frame.
    // Found again two frames after it was last seen, its step is known from there, and it is followed on.
    const auto at = [](double t) {
        return View{
            .tilt = 10, .depth = 75, .centre = {FRAME_W / 2.0 - 260 + 48 * std::max(t - 6, 0.0), FRAME_H / 2.0}};
    };
    int firstFound = -1;
    for (int frame = 0; frame < 16; ++frame) {
        const cv::Mat shown = frame == 7 ? table.clone() : MovingFrame(table, page, at, frame, 0.5, frame);
        const auto seen = tracker.Process(shown, FOCAL);
        if (frame < 8) continue;
        ASSERT_LE(seen.size(), 1u) << "frame " << frame;
        const bool hit = seen.size() == 1 && seen[0].page == 5 && WorstCornerError(seen[0], at(frame)) < 4;
        if (hit && firstFound < 0) firstFound = frame;
        // Once found twice, two frames apart, it is followed in every frame.
        if (firstFound >= 0 && frame >= firstFound + 2) EXPECT_TRUE(hit) << "frame " << frame;
    }
    EXPECT_GE(firstFound, 8);
    EXPECT_LE(firstFound, 11);
}

TEST(PageTracker, GivesAPoseThatPutsThePageWhereTheCameraSeesIt) {
    PageTracker tracker(TestTargets());
    cv::Mat frame = MakeTable(1);
    const View view{.tilt = 30, .depth = 40};
    Draw(frame, MakePage(1), view);
    const auto seen = tracker.Process(frame, FOCAL, true);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_NEAR(seen[0].pose.translation[2], 40, 0.2);
    EXPECT_NEAR(seen[0].pose.translation[0], 0, 0.1);
    // Tilted about the page's horizontal axis: the page's x axis stays along the camera's.
    EXPECT_NEAR(seen[0].pose.rotation(0, 0), 1, 1e-3);
    EXPECT_NEAR(std::acos(seen[0].pose.rotation(2, 2)) * 180 / CV_PI, 30, 0.5);
}

}  // namespace
}  // namespace KIVO::Vision::Testing
