/*
 * Checks movement over time: easing curves, tweens, sequences and animators. The fixture gives one
 * transform to move and a callback that counts completions, and tests advance the clock with Step
 * or StepFor before reading the position. Times are chosen so that the expected place can be
 * worked out by hand.
 */
#include "engine/animator/animator.h"
#include "engine/frame.h"
#include "engine/tween/tweens.h"
#include "support/engine/engine_test.h"

namespace KIVO {
namespace {

using testing::ElementsAre;

class MotionTest : public Testing::EngineTest {
protected:
    float X() const { return thing.LocalPosition().x; }

    Transform& thing = SceneObject::Create("thing").GetTransform();
    int completions = 0;
    // Counts instead of setting a flag, so that a callback run twice would be noticed.
    const Callback<> count{Owner::Forever(), [this] { ++completions; }};
};

TEST(Easing, MatchesWorkedValues) {
    const struct {
        Ease ease;
        float t, value;
    } cases[] = {{Ease::Linear, 0.3f, 0.3f},         {Ease::OutQuad, 0.5f, 0.75f},
                 {Ease::OutCubic, 0.5f, 0.875f},     {Ease::InQuint, 0.5f, 0.03125f},
                 {Ease::InOutSine, 0.25f, 0.14645f}, {Ease::InCirc, 0.6f, 0.2f},
                 {Ease::OutBack, 0.58f, 1.1f},       {Ease::InExpo, 0.9f, 0.5f},
                 {Ease::OutBounce, 0.5454f, 0.75f},  {Ease::OutElastic, 0.0001f, 0.0f}};
    // Some values by hand: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and InCirc at 0.6 is 1 - sqrt(1
    // - 0.36) = 0.2.
    for (const auto& c : cases) EXPECT_NEAR(Eased(c.ease, c.t), c.value, 5e-3) << static_cast<int>(c.ease);
}

TEST_F(MotionTest, ATweenReadsItsStartWhenItsDelayIsOver) {
    Tweens::LocalMove(thing, Tweens::X, 20, 1).SetDelay(0.5f).SetEase(Ease::Linear).OnComplete(count);
    StepFor(0.25f);
    thing.SetLocalPosition({10, 7, 0});

    // One second has now passed, half of it delay, so the tween is halfway from 10 to 20. Had it
    // read its start when created, x would be 10.
    StepFor(0.75f);
    EXPECT_NEAR(X(), 15, 1e-3);
    StepFor(0.5f);
    EXPECT_EQ(thing.LocalPosition(), Vec3(20, 7, 0));
    EXPECT_EQ(completions, 1);
}

TEST_F(MotionTest, AKilledTweenCallsBackOnlyWhenCompletedAndNoneOutlivesItsTarget) {
    Tweens::LocalMove(thing, Tweens::X, 5, 1).SetId("a").OnComplete(count);
    Tweens::Scale(thing, 3, 1).SetId(7).OnComplete(count);
    Tweens::Rotate(thing, {0, 90, 0}, 1).OnComplete(count);

    KillTweens("a");
    // The second argument completes the tween: it jumps to its final scale and calls back. The
    // tween killed as "a" does neither, and the rotation ends with its object, which leaves one
    // completion.
    KillTweens(7, true);
    EXPECT_EQ(X(), 0);
    EXPECT_EQ(thing.LocalScale(), Vec3(3));
    Destroy(thing.Object());
    StepFor(2);

    EXPECT_EQ(completions, 1);
}

TEST_F(MotionTest, ASequencePlaysItsStepsInTurnAndAClosedPathLoops) {
    const SmoothPath lap({{4, 0, 0}, {0, 4, 0}, {-4, 0, 0}, {0, -4, 0}}, true);
    Tween::Sequence(thing)
        .Append(Tweens::LocalMove(thing, {4, 0, 0}, 1))
        .AppendInterval(0.5f)
        .AppendCallback(count)
        .Append(Tweens::LocalPath(thing, lap, 2).SetEase(Ease::Linear).SetLoops(100));

    // This falls in the pause between 1 and 1.5 seconds, so the move is over and the callback
    // still to come.
    StepFor(1.25f);
    EXPECT_EQ(X(), 4);
    EXPECT_EQ(completions, 0);
    // At 4.5 seconds the path has run for 3, which is one and a half laps of 2 seconds, so the
    // object is at the third point, x = -4.
    StepFor(3.25f);
    EXPECT_NEAR(X(), -4, 0.01);
    EXPECT_EQ(completions, 1);
}

TEST_F(MotionTest, ADelayedCallIgnoresTheTimeScale) {
    Time().timeScale = 0;
    Tweens::DelayedCall(thing, 0.5f, count);
    // Lasts 0.1 seconds, so it would be finished after the step below if it did not obey the time
    // scale.
    Tweens::LocalMove(thing, Tweens::X, 5, 0.1f);
    StepFor(0.5f);

    EXPECT_EQ(completions, 1);
    EXPECT_EQ(X(), 0);
}

TEST_F(MotionTest, AnAnimatorChangesStateInItsNextStepAndRestartsWithItsObject) {
    struct Recorder : StateMachineBehaviour {
        void OnStateEnter(Animator&, const AnimatorStateInfo& info) override {
            entered.push_back(info.IsName("Base Layer.Idle") ? "Idle" : "Slide");
        }
        std::vector<std::string> entered;
    };
    const auto recorder = std::make_shared<Recorder>();
    const auto slide = std::make_shared<AnimationClip>(AnimationClip{
        .length = 1,
        .tracks = {{.times = {0, 1}, .values = {Vec4(2), Vec4(4)}}},
        .events = {{1, [this](SceneObject&) { ++completions; }}},
    });
    auto& animator = thing.Object().AddComponent<Animator>(std::make_shared<AnimatorController>(
        AnimatorController{{{"Idle", nullptr, "", recorder}, {"Slide", slide, "Go", recorder}}}));
    Step();

    animator.SetTrigger("Go");
    EXPECT_THAT(recorder->entered, ElementsAre("Idle"));
    // A step of no length makes the change of state without advancing the clip, so x is the first
    // key's value, 2.
    animator.Update(0);
    EXPECT_EQ(X(), 2);
    StepFor(1.5f);
    // Past its length of 1 second the clip holds its last value and its event does not fire again,
    // while the normalized time runs on to 1.5.
    EXPECT_EQ(X(), 4);
    EXPECT_NEAR(animator.CurrentStateInfo().normalizedTime, 1.5, 1e-3);
    EXPECT_EQ(completions, 1);

    thing.Object().SetActive(false);
    thing.Object().SetActive(true);
    Step();
    EXPECT_THAT(recorder->entered, ElementsAre("Idle", "Slide", "Idle"));
}

}  // namespace
}  // namespace KIVO
