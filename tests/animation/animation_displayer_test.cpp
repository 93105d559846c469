/*
 * Drives the AnimationDisplayer frame by frame, both as a carousel over a list and as a viewer of
 * one standalone product. The fixture wires a displayer to the test's animation system and records
 * which products were activated and finished, in order. StepChecked advances the frames and keeps
 * the highest number of instances and templates seen, so tests can check memory use as well as the
 * result. Failures are provoked through the loader's settings, and a long random run of calls
 * closes the set.
 */
#include "animation/animation_displayer.h"

#include "animation/animation_system.h"
#include "animation_fixture.h"
#include "app_support/device_type_provider.h"
#include "app_support/loading_indicator.h"
#include "catalog_data/assets/ab_asset_system.h"
#include "engine/scene/scene_object.h"
#include "random_screen_calls.h"

namespace KIVO::Animation::Testing {
namespace {

class AnimationDisplayerTest : public AnimationTest {
protected:
    AnimationDisplayerTest() {
        loader->statics = {"4"};
        MakeReady({"1", "2", "3", "4", "5", "6", "7"});
        SceneObject& holder = SceneObject::Create("Holder");
        SceneObject& target = holder.CreateChild("Target");
        SceneObject& object = SceneObject::Create("Displayer");
        // The object stays inactive until the component's fields are filled in, so the displayer
        // is first activated with everything it refers to in place.
        object.SetActive(false);
        displayer = object.AddComponent<AnimationDisplayer>();
        displayer->animSystem = system;
        displayer->targetParent = target.GetTransform();
        displayer->loadingIndicator = SceneObject::Create("Indicator").AddComponent<App::LoadingIndicator>();
        displayer->networkErrorIcon = SceneObject::Create("NetworkError");
        displayer->comingSoonAnimation = SceneObject::Create("ComingSoon");
        object.SetActive(true);
        // Each test starts shown and enabled, and one that needs another state changes it itself.
        displayer->Show(true);
        displayer->Enable(true);
        Lifetime& owner = lifetime;
        system->OnAnimationFinished.Subscribe(owner, [this](const std::string& id) { finished.push_back(id); });
        AnimationDisplayer::Shared().OnAnimationActivated.Subscribe(
            owner, [this](const std::string& id) { activated.push_back(id); });
    }

    /// Steps, checking after each frame what the carousel keeps in memory.
    void StepChecked(int frames) {
        // The peaks are taken after each frame because two instances that overlap for a moment
        // would be gone by the end of the run.
        for (int frame = 0; frame < frames; ++frame) {
            Step();
            maxInstances = std::max(maxInstances, system->GetLoadedAnimationsCount());
            maxTemplates = std::max(maxTemplates, int(Catalog::ABAssetSystem::Instance().GetLoadedAnimations().size()));
        }
    }

    // Being loaded is not enough: the model must also be active in the scene and be the one the
    // displayer calls current. A product without an instance gives false.
    bool Showing(const std::string& id) const {
        SceneObject* model = system->GetLoadedAnimation(id);
        return model && model->ActiveInHierarchy() && displayer->CurrentAnimationGO() == model;
    }

    Ref<AnimationDisplayer> displayer;
    Lifetime lifetime;
    std::vector<std::string> finished, activated;
    // Peaks over the whole test; they are not reset between calls of StepChecked.
    int maxInstances = 0;
    int maxTemplates = 0;
};

TEST_F(AnimationDisplayerTest, PlaysAnAnimatedAndAStaticModelToTheirEndsAndMovesOnHoldingOneInstance) {
    // Out of numerical order on purpose of the check below: only a carousel that follows the list
    // can activate 3, 4, 1, 2.
    const std::vector<int> spread = {3, 4, 1, 2, 5, 6, 7};
    displayer->SetList(&spread, false);
    StepChecked(60 * 15);
    // 3 is animated (2 s), 4 static (1 s), then 1, 2, ... in turn.
    ASSERT_GE(activated.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(activated.begin(), activated.begin() + 4),
              (std::vector<std::string>{"3", "4", "1", "2"}));
    EXPECT_EQ(std::vector<std::string>(finished.begin(), finished.begin() + 3),
              (std::vector<std::string>{"3", "4", "1"}));
    EXPECT_EQ(maxInstances, 1);
    // The current product and two neighbours on each side make five, fewer than the seven in the
    // list.
    EXPECT_LE(maxTemplates, 5);
    EXPECT_GT(statics->fixes["4"], 0);
    SceneObject* current = displayer->CurrentAnimationGO();
    ASSERT_TRUE(current);
    EXPECT_TRUE(current->GetTransform().IsChildOf(*displayer->targetParent));
}

TEST_F(AnimationDisplayerTest, PreloadsTwoNeighboursOnEachSideWithWrapAround) {
    const std::vector<int> list = {1, 2, 3};
    displayer->SetList(&list, false);
    StepChecked(60);
    EXPECT_TRUE(Showing("1"));
    // From the first entry, the next two are 2 and 3 and the previous two are 3 and 2, so the
    // whole list is loaded.
    for (const char* id : {"2", "3"}) EXPECT_TRUE(system->IsAnimationPrefabLoaded(id)) << id;
    displayer->PlayPreviousAnimation();
    // Stepping back from index 0 wraps to index 2. The id changes at once, before any frame has
    // passed.
    EXPECT_EQ(displayer->CurrentAnimationId(), "3");
    StepChecked(60);
    EXPECT_TRUE(Showing("3"));
    EXPECT_EQ(maxInstances, 1);
}

TEST_F(AnimationDisplayerTest, SkipsNeighbourIndicesThatOneWrapLeavesOutsideTheList) {
    const std::vector<int> two = {1, 2};
    // An index beyond the end is wrapped once. From 0, a step of 2 gives 2 - 2 = 0, while a step
    // of 5 gives 5 - 2 = 3, still outside, hence -1. Backwards, -1 + 2 = 1 is valid and -5 + 2 =
    // -3 is not.
    EXPECT_EQ(AnimationDisplayer::GetNextIndexInList(&two, 0, 1), 1);
    EXPECT_EQ(AnimationDisplayer::GetNextIndexInList(&two, 0, 2), 0);
    EXPECT_EQ(AnimationDisplayer::GetNextIndexInList(&two, 0, 5), -1);
    EXPECT_EQ(AnimationDisplayer::GetPreviousIndexInList(&two, 0, 5), -1);
    EXPECT_EQ(AnimationDisplayer::GetPreviousIndexInList(&two, 0, 1), 1);
    EXPECT_EQ(AnimationDisplayer::GetNextIndexInList(nullptr, 0, 1), -1);
    const std::vector<int> repeated = {5, 8, 5};
    // With repeated entries the last position is returned, here 2 and not 0.
    EXPECT_EQ(AnimationDisplayer::GetAnimIndexInList(5, &repeated), 2);
    // Reaching five entries each way on a list of two produces such -1 results, which preloading
    // has to pass over.
    displayer->animationsToPreloadFront = 5;
    displayer->animationsToPreloadBack = 5;
    displayer->SetList(&two, false);
    StepChecked(60);
    EXPECT_TRUE(Showing("1"));
}

TEST_F(AnimationDisplayerTest, OnAListOfTwoTheProductSteppedToWhileTheOtherLoadsIsShown) {
    const std::vector<int> two = {1, 2};
    displayer->SetList(&two, false);
    displayer->PlayNextAnimation();  // 1 still loads, so the request for 2 waits in the queue
    StepChecked(60);
    EXPECT_TRUE(Showing("2"));
    // On a list of two, the product stepped away from is still a neighbour, so its template stays
    // loaded.
    EXPECT_TRUE(system->IsAnimationPrefabLoaded("1"));
}

TEST_F(AnimationDisplayerTest, AMissingListHidesEverythingAndAnEmptyOneShowsComingSoon) {
    const std::vector<int> list = {1, 2};
    displayer->SetList(&list, false);
    StepChecked(60);
    // No list at all differs from a list with nothing to show: it turns off the coming-soon sign
    // too.
    displayer->SetList(nullptr, false);
    EXPECT_FALSE(system->IsPlaying("1"));
    EXPECT_FALSE(displayer->comingSoonAnimation->ActiveSelf());
    EXPECT_FALSE(displayer->loadingIndicator->Object().ActiveSelf());
    // Neither id is among the products made ready in the fixture, so the list has nothing to show.
    const std::vector<int> unavailable = {90, 91};
    displayer->SetList(&unavailable, false);
    EXPECT_TRUE(displayer->comingSoonAnimation->ActiveSelf());
    const std::vector<int> heavy = {1007};
    host.system.memoryMegabytes = 1000;
    // The sign is still on from the list before, so it is switched off by hand; the last check
    // then sees only what SetList does.
    displayer->ShowComingSoonAnimation(false);
    displayer->SetList(&heavy, false);
    EXPECT_FALSE(displayer->comingSoonAnimation->ActiveSelf());
}

TEST_F(AnimationDisplayerTest, SettingTheSameListAgainContinuesWhereTheCarouselWas) {
    const std::vector<int> list = {1, 2, 3};
    displayer->SetList(&list, false);
    displayer->PlayNextAnimation();
    StepChecked(60);
    displayer->SetList(&list, false);
    // Checked without stepping: the second SetList must neither go back to product 1 nor drop the
    // instance already loaded.
    EXPECT_EQ(displayer->CurrentAnimationId(), "2");
    EXPECT_TRUE(system->IsAnimationInstanceLoaded("2"));
}

TEST_F(AnimationDisplayerTest, AFailedLoadWhileOfflineShowsTheNetworkErrorAndARetryLoadsIt) {
    loader->missing = {"2"};
    App::NetworkMonitor::SetHasNetworkConnection(false);
    const std::vector<int> list = {2, 1};
    displayer->SetList(&list, false);
    StepChecked(60);
    EXPECT_TRUE(displayer->networkErrorIcon->ActiveSelf());
    EXPECT_FALSE(displayer->loadingIndicator->Object().ActiveSelf());
    // Both causes of the failure are removed before the retry, so that the load can succeed this
    // time.
    loader->missing.clear();
    App::NetworkMonitor::SetHasNetworkConnection(true);
    displayer->RetryUnloadedAnimation();
    // No frame has passed yet, so it is the retry call itself that hides the icon, not the arrival
    // of the model.
    EXPECT_FALSE(displayer->networkErrorIcon->ActiveSelf());
    StepChecked(60);
    EXPECT_TRUE(Showing("2"));
}

TEST_F(AnimationDisplayerTest, AProductThatCannotBePlayedIsPassedOverAndNotAskedForAgain) {
    loader->unplayable = {"2"};
    const std::vector<int> list = {2, 1, 3};
    displayer->SetList(&list, false);
    StepChecked(60 * 6);
    // 1 plays, then 3, then the carousel passes 2 again without loading it.
    ASSERT_GE(activated.size(), 3u);
    EXPECT_EQ(std::vector<std::string>(activated.begin(), activated.begin() + 3),
              (std::vector<std::string>{"1", "3", "1"}));
    EXPECT_TRUE(system->IsKnownUnplayable("2"));
    EXPECT_FALSE(system->IsAnimationInstanceLoaded("2"));
    // The indicator may be on for another product, and only waiting on 2 would be wrong, so the
    // two conditions are tested together.
    EXPECT_FALSE(displayer->loadingIndicator->Object().ActiveSelf() && displayer->CurrentAnimationId() == "2");
}

TEST_F(AnimationDisplayerTest, AModelArrivingWhileDisabledIsShownPausedAndPlaysWhenEnabled) {
    displayer->Enable(false);
    const std::vector<int> list = {1};
    displayer->SetList(&list, false);
    // These 300 frames are more than the 180 in which product 1 finishes once enabled, so an empty
    // `finished` shows that it was paused and not merely still playing.
    StepChecked(60 * 5);
    EXPECT_TRUE(Showing("1"));
    EXPECT_TRUE(finished.empty());
    displayer->Enable(true);
    StepChecked(60 * 3);
    EXPECT_EQ(finished.front(), "1");
    // A list of one plays its product again.
    EXPECT_EQ(displayer->CurrentAnimationId(), "1");
}

TEST_F(AnimationDisplayerTest, AStandaloneProductLoopsAndReplacingItUnloadsThePreviousOne) {
    // Id 0 does not open a standalone product.
    displayer->DisplayStandaloneAnimation(0);
    EXPECT_FALSE(displayer->IsStandaloneAnimation());
    displayer->DisplayStandaloneAnimation(4);
    StepChecked(60);
    EXPECT_EQ(displayer->CurrentStandaloneAnimationGO(), system->GetLoadedAnimation("4"));
    displayer->DisplayStandaloneAnimation(1);
    // The old instance must be gone as soon as the call returns, before the new product has had a
    // frame to load.
    EXPECT_FALSE(system->IsAnimationInstanceLoaded("4"));
    StepChecked(60 * 5);
    // Product 1 finishes within 180 frames in the test above, so 300 frames without a finish show
    // that it starts over.
    EXPECT_TRUE(finished.empty());  // looping
    EXPECT_TRUE(system->IsPlaying("1"));
}

TEST_F(AnimationDisplayerTest, AStandaloneProductGivenUpWhileItLoadsNeverArrives) {
    // Bubble 1 is opened and, while it loads, bubble 2 and then bubble 3; the viewer is closed while 3 loads.
    displayer->DisplayStandaloneAnimation(1);
    // One frame lets the load of 1 begin; 2 is then replaced by 3 before any frame passes.
    StepChecked(1);
    displayer->DisplayStandaloneAnimation(2);
    displayer->DisplayStandaloneAnimation(3);
    StepChecked(60);
    EXPECT_EQ(activated, (std::vector<std::string>{"3"}));
    // The two loads are 1, which had begun, and 3. Product 2 was given up before its turn came.
    EXPECT_EQ(loader->loads, 2) << "an abandoned product was loaded again";
    displayer->DisplayStandaloneAnimation(5);
    StepChecked(1);
    // Closes the viewer while 5 is still loading. The checks below make sure that its late arrival
    // neither activates it nor leaves an instance behind.
    displayer->Enable(false);
    displayer->Show(false);
    displayer->UnloadCurrentStandaloneAnimation();
    StepChecked(60);
    EXPECT_EQ(activated, (std::vector<std::string>{"3"}));
    EXPECT_TRUE(system->LoadedInstanceIds().empty());
}

/// Some thousand calls of the screens, in random order, while loads run and downloads fail: the carousel must end
/// on the product that the last call asked for, showing it, with no more in memory than it allows.
TEST_F(AnimationDisplayerTest, ARandomRunOfScreenCallsEndsOnTheRightProduct) {
    loader->missing = {"6"};
    RandomScreenCalls calls(*displayer, *system, {{1, 2, 3, 4, 5}, {3, 6, 7}, {2}, {5, 4}, {6, 1, 7, 3}},
                            {1, 2, 3, 4, 5, 6, 7}, 20261229);
    // Loads take from 1 to 4 frames, changing during the run, so calls fall before, during and
    // after the arrival of a model.
    calls.other = [this](std::mt19937& random) { loader->loadFrames = int(1 + random() % 4); };
    for (int call = 0; call < 1200; ++call) {
        StepChecked(calls.Next());
        // While a standalone product is open there is no list product to compare, so the check
        // waits until the calls are back on the list.
        if (!calls.Standalone()) ASSERT_EQ(displayer->CurrentAnimationId(), calls.Expected()) << "call " << call;
    }
    if (calls.Standalone()) calls.BackToTheList();
    // Plays still move the carousel on, which the calls follow.
    for (int frame = 0; frame < 600 && !Showing(calls.Expected()); ++frame) StepChecked(1);
    EXPECT_EQ(displayer->CurrentAnimationId(), calls.Expected());
    // Product 6 always fails to load, so if the run ends on it only the id can be compared.
    if (calls.Expected() != "6") EXPECT_TRUE(Showing(calls.Expected())) << calls.Expected();
    // The list product and a standalone one, and with them the list's five templates and the standalone one's.
    EXPECT_LE(maxInstances, 2);
    EXPECT_LE(maxTemplates, 6);
}

}  // namespace
}  // namespace KIVO::Animation::Testing
