/*
 * Tests the small parts behind the carousel without an engine or an animation system: the queues
 * that choose the next id from a shared list, and the filters that smooth positions and rotations
 * over a window of recent samples. The queue tests step past both ends and swap lists under a
 * standing index. The filter tests feed known samples and compare each average, including those
 * taken before the window is full.
 */
#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "animation/animation_que.h"
#include "animation/pose_smoothing.h"

namespace KIVO::Animation {
namespace {

TEST(SequentialAnimationQue, StepsWithWrapAroundAndGivesMinusOneWhereThereIsNothing) {
    SequentialAnimationQue queue;
    EXPECT_EQ(queue.GetCurrentAnimation(), -1);  // no list yet
    queue.SetList(std::make_shared<std::vector<int>>(std::vector<int>{5, 8, 2}));
    // Stepping back wraps to the last entry, and the step forward after it wraps to the first.
    EXPECT_EQ(queue.GetPreviousAnimation(), 2);
    EXPECT_EQ(queue.GetNextAnimation(), 5);
    EXPECT_EQ(queue.GetNextAnimation(), 8);
    EXPECT_EQ(queue.GetNextAnimation(), 2);
    EXPECT_EQ(queue.GetCurrentAnimation(), 2);
    // A shorter list with the index beyond its end.
    queue.SetList(std::make_shared<std::vector<int>>(std::vector<int>{7}));
    // The index still stands at the third place of the old list, where the new one has nothing.
    // Stepping in either direction brings it back to the only entry.
    EXPECT_EQ(queue.GetCurrentAnimation(), -1);
    EXPECT_EQ(queue.GetNextAnimation(), 7);
    EXPECT_EQ(queue.GetPreviousAnimation(), 7);
    // An empty list: nothing, also stepping back.
    queue.SetList(std::make_shared<std::vector<int>>());
    EXPECT_EQ(queue.GetNextAnimation(), -1);
    // Stepping through an empty list leaves the index at 0, so it has not run away when a list is
    // set later.
    EXPECT_EQ(queue.index, 0);
    EXPECT_EQ(queue.GetPreviousAnimation(), -1);
}

TEST(SequentialAnimationQue, ResettingEmptiesTheHeldListAndStandsAtTheStart) {
    SequentialAnimationQue queue;
    auto list = std::make_shared<std::vector<int>>(std::vector<int>{1, 2});
    queue.SetList(list);
    queue.GetNextAnimation();
    queue.ResetIndex();
    // Resetting the index leaves no entry current, even though the list still holds two.
    EXPECT_EQ(queue.GetCurrentAnimation(), -1);
    queue.ResetList();
    // The queue shares the caller's vector and does not copy it, so the caller sees it emptied as
    // well.
    EXPECT_TRUE(list->empty());
    EXPECT_EQ(queue.index, 0);
}

TEST(RandomlAnimationQue, PicksAnEntryOfTheList) {
    RandomlAnimationQue queue;
    queue.SetList(std::make_shared<std::vector<int>>(std::vector<int>{4, 6, 9}));
    // The picks are random, so the test checks membership, and that the current entry agrees with
    // the pick, over twenty draws.
    for (int draw = 0; draw < 20; ++draw) {
        const int picked = queue.GetNextAnimation();
        EXPECT_TRUE(picked == 4 || picked == 6 || picked == 9);
        EXPECT_EQ(queue.GetCurrentAnimation(), picked);
    }
}

TEST(SimpleFloatAverageFilter, AveragesTheLastSamples) {
    SimpleFloatAverageFilter filter(3);
    // The samples are 1, 2, 3, 4 with a window of three: 1, then (1+2)/2 = 1.5, then 6/3 = 2, then
    // (2+3+4)/3 = 3, as the first sample has dropped out.
    const float results[] = {1, 1.5f, 2, 3};
    for (int i = 0; i < 4; ++i) EXPECT_FLOAT_EQ(filter.getFilteredResult(float(i + 1)), results[i]);
    filter.Reset();
    // Had the old samples survived the reset, the result would be below 10.
    EXPECT_FLOAT_EQ(filter.getFilteredResult(10), 10);
    // A window of no samples averages nothing.
    for (const int samples : {0, -1}) {
        EXPECT_THROW(SimpleFloatAverageFilter{samples}, ArgumentException);
        EXPECT_THROW(SimpleQuaternionAverageFilter{samples}, ArgumentException);
    }
}

TEST(SimpleQuaternionAverageFilter, AveragesSphericallyOverItsWindow) {
    SimpleQuaternionAverageFilter filter(2);
    const Quat turn = AngleAxis(90, VEC_UP);
    EXPECT_LT(Angle(filter.getFilteredResult(NO_ROTATION), NO_ROTATION), 0.01f);
    // Halfway between no turn and 90 degrees is 45. The next sample pushes the unturned one out of
    // the window of two, which leaves the full 90.
    EXPECT_LT(Angle(filter.getFilteredResult(turn), AngleAxis(45, VEC_UP)), 0.01f);
    EXPECT_LT(Angle(filter.getFilteredResult(turn), turn), 0.01f);
    SimpleQuaternionAverageFilter same(6);
    const Quat tilt = Euler({10, 20, 30});
    // Eight equal samples fill the window of six and then slide it, and the average must not drift
    // in either phase.
    for (int i = 0; i < 8; ++i) EXPECT_LT(Angle(same.getFilteredResult(tilt), tilt), 0.01f);
}

TEST(TransformSmoother, FiltersEachAxisOnItsOwnAndTheRotationAsAWhole) {
    TransformSmoother smoother(
        std::make_unique<FilteredPositionSmoother>(FilterOf<SimpleFloatAverageFilter, float>(), 7),
        std::make_unique<FilteredRotationSmoother>(FilterOf<SimpleQuaternionAverageFilter, Quat>(), 6));
    // The first call only gives the filters a sample to average with.
    smoother.GetSmoothedPosition({1, 2, 3});
    const Vec3 smoothed = smoother.GetSmoothedPosition({1, 2, 10});
    EXPECT_FLOAT_EQ(smoothed.x, 1);
    EXPECT_FLOAT_EQ(smoothed.y, 2);
    // Only z changed between the two calls, and (3+10)/2 = 6.5; x and y keep their values because
    // each axis has its own filter.
    EXPECT_FLOAT_EQ(smoothed.z, 6.5f);
    EXPECT_LT(Angle(smoother.GetSmoothedRotation(NO_ROTATION), NO_ROTATION), 0.01f);
}

}  // namespace
}  // namespace KIVO::Animation
