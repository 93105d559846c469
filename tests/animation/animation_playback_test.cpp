/*
 * Checks what the system reports and changes once models are loaded: playing, pausing, hiding and
 * unloading. The fixture loads ids 1 and 3 as animated models with two-second clips and id 2 as a
 * static model that builds for one second. Each finished id is appended to `finished`, so the
 * tests can tell a single report from none or several. Time moves only through the stepping calls,
 * which makes the moment of each end predictable.
 */
#include "animation/animation_system.h"
#include "animation_fixture.h"
#include "engine/animator/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/scene/scene_object.h"

namespace KIVO::Animation::Testing {
namespace {

class AnimationPlaybackTest : public AnimationTest {
protected:
    AnimationPlaybackTest() {
        // Set before MakeReady and before loading, since both the catalogue entry and the template
        // take their static flag from it.
        loader->statics = {"2"};
        MakeReady({"1", "2", "3"});
        for (const char* id : {"1", "2", "3"}) system->LoadAsync(id, false, false, true, false);
        EXPECT_TRUE(StepUntilIdle());
        system->OnAnimationFinished.Subscribe(owner, [this](const std::string& id) { finished.push_back(id); });
    }
    // Works for id 2 only, as the animated models carry an Animator and no FakeBuilding.
    FakeBuilding& Building(const std::string& id) {
        return system->GetLoadedAnimation(id)->RequireComponent<FakeBuilding>();
    }

    Lifetime owner;
    std::vector<std::string> finished;
};

TEST_F(AnimationPlaybackTest, ReportsTheEndOfAnAnimatedModelOnceAndNeverForALoopingOne) {
    EXPECT_EQ(system->Play("1", true), Result::Success);
    // Three clip lengths, so a looping clip passes its end repeatedly without a report.
    StepFor(3 * loader->clipSeconds);
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(system->Play("1", false), Result::Success);
    EXPECT_TRUE(system->IsPlaying("1"));
    StepFor(3 * loader->clipSeconds);
    EXPECT_EQ(finished, (std::vector<std::string>{"1"}));
}

TEST_F(AnimationPlaybackTest, ReportsTheEndWhenASlowFrameStepsOverTheClipsLastHundredth) {
    system->Play("1", false);
    StepFor(0.98f * loader->clipSeconds);
    ASSERT_TRUE(finished.empty());
    // With a two-second clip this is a step of 0.06 seconds, from 1.96 to 2.02. No frame falls
    // just before the end, so the end has to be noticed after it has been passed.
    engine->Step(0.03f * loader->clipSeconds);  // from 0.98 to 1.01 of the clip in one frame
    Step();
    EXPECT_EQ(finished, (std::vector<std::string>{"1"}));
}

TEST_F(AnimationPlaybackTest, OnlyTheLastOfTwoNonLoopingPlaysIsReported) {
    system->Play("1", false);
    Step();
    system->Play("3", false);
    // Four seconds would be enough for both clips to end; the later play takes over the watch, so
    // id 1 stays unreported.
    StepFor(2 * loader->clipSeconds);
    EXPECT_EQ(finished, (std::vector<std::string>{"3"}));
}

TEST_F(AnimationPlaybackTest, AModelHiddenBeforeItsEndIsReportedOnlyOnceShownAgain) {
    system->Play("1", false);
    StepFor(0.5f * loader->clipSeconds);
    system->Hide("1");
    // One second of the clip had played before hiding. The four hidden seconds must not count as
    // its end.
    StepFor(2 * loader->clipSeconds);
    EXPECT_TRUE(finished.empty());
    system->Show("1");
    StepFor(loader->clipSeconds);
    EXPECT_EQ(finished, (std::vector<std::string>{"1"}));
}

TEST_F(AnimationPlaybackTest, AStaticModelPlayedTwiceReportsItsEndOnceWithItsSoundFadingIn) {
    EXPECT_EQ(system->Play("2", false), Result::Success);
    // The second play begins the build anew, hence two initializations, while the handler is still
    // subscribed once, hence one report.
    EXPECT_EQ(system->Play("2", false), Result::Success);
    auto& sound = system->GetLoadedAnimation("2")->RequireComponent<AudioSource>();
    // The sound starts silent right after the play and has reached full volume two seconds later.
    EXPECT_FLOAT_EQ(sound.volume, 0);
    StepFor(2);
    EXPECT_FLOAT_EQ(sound.volume, 1);
    EXPECT_EQ(finished, (std::vector<std::string>{"2"}));
    EXPECT_EQ(Building("2").initializations, 2);
}

TEST_F(AnimationPlaybackTest, PausingAndResumingAStaticModelRestartsItWithoutLooping) {
    system->Play("2", true);
    StepFor(0.5f);
    EXPECT_EQ(system->Pause("2"), Result::Success);
    EXPECT_FALSE(Building("2").running);
    StepFor(2);
    EXPECT_TRUE(finished.empty());
    EXPECT_EQ(system->Resume("2"), Result::Success);
    // The model was played looping, yet resuming begins a single build. It therefore completes
    // within the next two seconds, as a build takes one.
    EXPECT_FALSE(Building("2").looping);
    StepFor(2);
    EXPECT_EQ(finished, (std::vector<std::string>{"2"}));
}

TEST_F(AnimationPlaybackTest, PausingAnAnimatedModelFreezesItsClip) {
    system->Play("1", false);
    StepFor(0.25f);
    system->Pause("1");
    auto& animator = system->GetLoadedAnimation("1")->RequireComponent<Animator>();
    // Recorded after the pause, so any movement during the following six seconds would show as a
    // difference.
    const float before = animator.CurrentStateInfo().normalizedTime;
    StepFor(3 * loader->clipSeconds);
    EXPECT_FLOAT_EQ(animator.CurrentStateInfo().normalizedTime, before);
    EXPECT_TRUE(finished.empty());
    system->Resume("1");
    StepFor(loader->clipSeconds);
    EXPECT_EQ(finished, (std::vector<std::string>{"1"}));
}

TEST_F(AnimationPlaybackTest, UnknownIdsAreNotAvailableAndChangeNothing) {
    // The five operations share one signature, so member pointers let a single loop cover them;
    // Play takes a further argument and is checked apart.
    for (auto operation : {&AnimationSystem::Pause, &AnimationSystem::Resume, &AnimationSystem::Stop,
                           &AnimationSystem::Show, &AnimationSystem::Hide}) {
        EXPECT_EQ((system.Get()->*operation)("9"), Result::Error_AnimationIdNotAvailable);
    }
    EXPECT_EQ(system->Play("9", false), Result::Error_AnimationIdNotAvailable);
}

TEST_F(AnimationPlaybackTest, UnloadsAllButTheKeptInstancesAndTemplates) {
    // The first list names the instances to keep and the second the templates. Id 3 thus loses its
    // instance but keeps its template, and id 2 loses both.
    system->UnloadOtherAnimations({"1"}, {"1", "3"});
    EXPECT_EQ(system->LoadedInstanceIds(), (std::vector<std::string>{"1"}));
    EXPECT_TRUE(system->IsAnimationPrefabLoaded("3"));
    EXPECT_FALSE(system->IsAnimationPrefabLoaded("2"));
    system->UnloadOtherAnimations({}, {});
    EXPECT_EQ(system->GetLoadedAnimationsCount(), 0);
    EXPECT_FALSE(system->IsAnimationPrefabLoaded("1"));
}

TEST_F(AnimationPlaybackTest, ADestroyedModelsWatcherEndsWithoutReporting) {
    system->Play("1", false);
    Step();
    // The instance goes while its end is still being watched for. The four seconds that follow
    // would have covered the whole clip.
    system->UnloadAnim("1");
    StepFor(2 * loader->clipSeconds);
    EXPECT_TRUE(finished.empty());
    EXPECT_FALSE(system->IsAnimationInstanceLoaded("1"));
}

}  // namespace
}  // namespace KIVO::Animation::Testing
