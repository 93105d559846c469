/*
 * Follows requests through the animation system, from the waiting queue through the loader and the
 * post-processor to the list of instances. The first test takes the queue alone; the others run
 * the whole system with the fake stages and watch its events, its last result and its counts. Many
 * cases depend on when a call is made: before the system is ready, while a load is under way, or
 * while an id waits in the queue. The last ones ask about the available list and the heavy
 * animations that device memory may exclude.
 */
#include "animation/animation_system.h"

#include "animation_fixture.h"
#include "base/files.h"
#include "catalog_data/assets/ab_asset_system.h"
#include "engine/animator/animator.h"
#include "engine/resources.h"
#include "engine/scene/scene_object.h"
#include "support/process/temp_folder.h"

namespace KIVO::Animation::Testing {
namespace {

// Gives the queue from front to back as text, with a "p" after the id of a preload, so one
// comparison checks both order and kind.
std::vector<std::string> QueuedIds(const AnimationLoadingQueue& queue) {
    std::vector<std::string> ids;
    for (const auto& entry : queue.animationsToLoad) ids.push_back(entry.animationId + (entry.isPreloading ? "p" : ""));
    return ids;
}

TEST(AnimationLoadingQueue, MovesRealRequestsToTheFrontAndMarksRepeatedPreloadsInPlace) {
    AnimationLoadingQueue queue;
    queue.Add("A", false, false, true, {});
    queue.Add("B", false, false, true, {});
    queue.AddInFront("C", false, false, true, {});
    EXPECT_EQ(QueuedIds(queue), (std::vector<std::string>{"C", "A", "B"}));
    // B is already queued. A repeated real request does not add a second entry but moves the
    // existing one to the front.
    queue.Add("B", false, false, true, {});
    EXPECT_EQ(QueuedIds(queue), (std::vector<std::string>{"B", "C", "A"}));
    // The third argument marks a preload. A repeat of this kind leaves C in second place and only
    // changes its mark.
    queue.Add("C", false, true, true, {});
    EXPECT_EQ(QueuedIds(queue), (std::vector<std::string>{"B", "Cp", "A"}));
    // B is at the front already, so only its flags change; it is now an offline preload.
    queue.AddInFront("B", true, true, false, {});
    EXPECT_TRUE(queue.PeekNext()->offlineAnimation);
    // The "p" belongs to the helper's text and not to the id, so this call matches nothing. The
    // next one removes C although it is a preload.
    queue.Remove("Cp");
    queue.Remove("C");
    EXPECT_EQ(QueuedIds(queue), (std::vector<std::string>{"Bp", "A"}));
    // GetNext takes the entry out, unlike PeekNext, and gives an empty result once the queue has
    // run dry.
    EXPECT_EQ(queue.GetNext()->animationId, "B");
    EXPECT_EQ(queue.GetNext()->animationId, "A");
    EXPECT_FALSE(queue.GetNext());
}

// Adds nothing to the base fixture. The system is not ready at the start, so each test calls
// MakeReady itself, and requests made before that call are part of the case.
class AnimationSystemTest : public AnimationTest {};

TEST_F(AnimationSystemTest, LoadsPostProcessesAndListsAnInstanceWithProgressFromLoaderToPostProcessor) {
    MakeReady({"1001"});
    std::vector<float> progress;
    Lifetime owner;
    // Subscribed before the request, because a load on a ready system starts inside LoadAsync, as
    // the status check below shows.
    system->OnAnimationLoadProgressUpdate.Subscribe(owner, [&](const std::string&, float p) { progress.push_back(p); });
    std::vector<std::string> loaded;
    // A plus sign stands for a model that was handed over and a minus sign for null.
    system->OnAnimationLoaded.Subscribe(
        owner, [&](const std::string& id, SceneObject* model) { loaded.push_back(id + (model ? "+" : "-")); });
    std::string called;
    system->LoadAsync("1001", false, false, true, false,
                      [&](const std::string& id, SceneObject* model) { called = id + (model ? "+" : "-"); });
    EXPECT_EQ(system->SystemStatus(), AnimationSystemStatus::Loading);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(loaded, (std::vector<std::string>{"1001+"}));
    EXPECT_EQ(called, "1001+");
    EXPECT_EQ(system->LastOpResult(), Result::Success);
    ASSERT_TRUE(system->GetLoadedAnimation("1001"));
    // A finished instance is listed but stays inactive; loading alone does not show it.
    EXPECT_FALSE(system->GetLoadedAnimation("1001")->ActiveSelf());
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.front(), 0);
    EXPECT_FLOAT_EQ(progress.back(), 1);
    // The fake loader reports 0, 1/3, 2/3 and the fake post-processor then 1/2 and 1. Passed on
    // unchanged, these would fall from 2/3 to 1/2, so the system has to give each stage its own
    // share of the range.
    EXPECT_TRUE(std::ranges::is_sorted(progress));
    EXPECT_TRUE(std::ranges::any_of(progress, [](float p) { return p >= 0.5f && p <= 0.75f; }));

    // Asked again: answered at once from the listed instance.
    loaded.clear();
    system->LoadAsync("1001", false, false, true, false);
    // No frame is stepped after the request, so the event must have been raised within the call.
    EXPECT_EQ(loaded, (std::vector<std::string>{"1001+"}));
    // A preload of a listed id is refused.
    system->LoadAsync("1001", false, true, true, false);
    EXPECT_EQ(system->LastOpResult(), Result::Error_AnimationAlreadyLoaded);
}

TEST_F(AnimationSystemTest, APreloadKeepsOnlyTheTemplateAndTheRealRequestThenFollowsThePostProcessorAlone) {
    MakeReady({"1001"});
    Lifetime owner;
    int events = 0;
    system->OnAnimationLoaded.Subscribe(owner, [&](const std::string&, SceneObject*) { ++events; });
    bool calledWithout = false;
    bool preloadEnded = false;
    system->LoadAsync("1001", false, true, true, false, [&](const std::string&, SceneObject* model) {
        // The preload calls back with no model, since it stops once the template is cached.
        calledWithout = model == nullptr;
        preloadEnded = true;
    });
    // A real request for the id being preloaded waits for the preload; a second preload is ignored.
    system->LoadAsync("1001", false, false, true, false);
    system->LoadAsync("1001", false, true, true, false);
    // The running preload and the waiting real request make two; the second preload added nothing.
    EXPECT_EQ(system->GetLoadedLoadingAndQueuedAnimationsCount(), 2);
    std::vector<float> progress;
    system->OnAnimationLoadProgressUpdate.Subscribe(owner, [&](const std::string&, float p) {
        // Reports made during the preload are left out, so the list holds only those of the real
        // request.
        if (preloadEnded) progress.push_back(p);
    });
    while (!preloadEnded) Step();
    EXPECT_TRUE(calledWithout);
    // A preload answers through its callback alone; the general loaded event is kept for requests
    // that want an instance.
    EXPECT_EQ(events, 0);
    EXPECT_TRUE(system->IsAnimationPrefabLoaded("1001"));
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(events, 1);
    EXPECT_TRUE(system->IsAnimationInstanceLoaded("1001"));
    ASSERT_FALSE(progress.empty());
    // The template is already cached, so the loader's three frames add no progress and report 0.
    // The post-processor alone then takes the value up to 1.
    EXPECT_TRUE(
        std::ranges::all_of(progress.begin(), progress.begin() + loader->loadFrames, [](float p) { return p == 0; }));
    EXPECT_FLOAT_EQ(progress.back(), 1);
}

TEST_F(AnimationSystemTest, RequestsMadeBeforeTheSystemIsReadyStartWhenItBecomesReady) {
    system->LoadAsync("1001", false, false, true, false);
    system->LoadAsync("1002", false, false, true, false);
    Step(10);
    // Ten frames would be enough for a load of three, so a count of zero shows that the requests
    // were held back, not merely slow.
    EXPECT_EQ(loader->loads, 0);
    MakeReady({"1001", "1002"});
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_TRUE(system->IsAnimationInstanceLoaded("1001"));
    EXPECT_TRUE(system->IsAnimationInstanceLoaded("1002"));
}

TEST_F(AnimationSystemTest, AQueuedRequestThatStartsNoLoadDoesNotHoldUpTheOnesBehindIt) {
    MakeReady({"1001", "1002", "1003"});
    system->LoadAsync("1001", false, false, true, false);
    ASSERT_TRUE(StepUntilIdle());
    // This load keeps the system busy, so the three requests after it go into the queue.
    system->LoadAsync("1002", false, false, true, false);
    system->LoadAsync("1001", false, false, true, false);  // queued: answered from the list when its turn comes
    system->LoadAsync("", false, false, true, false);      // queued: refused when its turn comes
    system->LoadAsync("1003", false, false, true, false);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_TRUE(system->IsAnimationInstanceLoaded("1003"));
}

TEST_F(AnimationSystemTest, AFailedDownloadIsReportedWithoutAModelAndTheQueueGoesOn) {
    loader->missing = {"1002"};
    MakeReady({"1001", "1002", "1003"});
    Lifetime owner;
    std::vector<std::string> loaded;
    system->OnAnimationLoaded.Subscribe(
        owner, [&](const std::string& id, SceneObject* model) { loaded.push_back(id + (model ? "+" : "-")); });
    system->LoadAsync("1002", false, false, true, false);
    system->LoadAsync("1003", false, false, true, false);
    ASSERT_TRUE(StepUntilIdle());
    // The failed id comes first and with a null model, and the next request is still served after
    // it.
    EXPECT_EQ(loaded, (std::vector<std::string>{"1002-", "1003+"}));
}

TEST_F(AnimationSystemTest, AnInstanceUnloadedWhileItIsPostProcessedIsLoadedAgainForTheRequestThatWasIgnored) {
    MakeReady({"1001"});
    system->LoadAsync("1001", false, false, true, false);
    while (system->SystemStatus() != AnimationSystemStatus::PostProcessing) Step();
    // At this point the loader has finished and the instance is with the post-processor, so the
    // unload takes away an instance not yet listed.
    system->UnloadAll();
    system->LoadAsync("1001", false, false, true, false);  // ignored: the same id is loading
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_TRUE(system->IsAnimationInstanceLoaded("1001"));
    // The repeated request leaves a single listed instance, not one for each request.
    EXPECT_EQ(system->GetLoadedAnimationsCount(), 1);
}

TEST_F(AnimationSystemTest, ALoadUnloadedUnderItLeavesNothingBehindAndIsMadeAgainOnlyWhenAskedForAfterTheUnload) {
    MakeReady({"1001", "1002", "1003"});
    Lifetime owner;
    std::vector<std::string> loaded;
    system->OnAnimationLoaded.Subscribe(
        owner, [&](const std::string& id, SceneObject* model) { loaded.push_back(id + (model ? "+" : "-")); });
    // Withdrawn by unloading everything: what the loader still brought may lack the archives that went, so it goes
    // too, and is never instanced.
    system->LoadAsync("1001", false, false, true, false);
    // One frame into a load of three, so the loader is still running when everything is unloaded.
    Step();
    system->UnloadAll();
    ASSERT_TRUE(StepUntilIdle());
    // A withdrawn load raises no event at all, whereas a failed download is reported with a null
    // model.
    EXPECT_TRUE(loaded.empty());
    EXPECT_FALSE(system->IsAnimationPrefabLoaded("1001"));
    EXPECT_EQ(system->LastOpResult(), Result::Error_AnimationCouldNotBeLoaded);
    // Asked for again after the unload, which was ignored as a load in progress: loaded afresh.
    system->LoadAsync("1001", false, false, true, false);
    Step();
    system->UnloadAll();
    system->LoadAsync("1001", false, false, true, false);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(loaded, (std::vector<std::string>{"1001+"}));
    // Unloading that id alone gives its request up as well, and one that waits in the queue with it: the load after
    // them is the one asked for last.
    system->UnloadAnim("1001");
    system->LoadAsync("1001", false, false, true, false);
    Step();
    system->UnloadAnim("1001");
    // Both ids wait in the queue, as the withdrawn load of 1001 still has frames to run.
    system->LoadAsync("1002", false, false, true, true);
    system->LoadAsync("1003", false, false, true, true);
    system->UnloadAnim("1002");
    ASSERT_TRUE(StepUntilIdle());
    // The first entry is left from the step before; only 1003 has been added since.
    EXPECT_EQ(loaded, (std::vector<std::string>{"1001+", "1003+"}));
    // Counted in order: the first 1001, the second 1001 and its repeat, the third 1001, and 1003.
    EXPECT_EQ(loader->loads, 5);  // two withdrawn, one made again, the one unloaded in the queue never made
}

TEST_F(AnimationSystemTest, ListsLeftwardLoadsBeforeAndRightwardLoadsAfterTheEarlierOnes) {
    MakeReady({"1", "2", "3"});
    system->LoadAsync("1", false, false, true, false);
    system->LoadAsync("2", false, false, false, false);
    system->LoadAsync("3", false, false, true, false);
    ASSERT_TRUE(StepUntilIdle());
    // The fourth argument gives the direction. Id 1 is listed first, id 2 goes in front of it
    // because it was loaded leftward, and id 3 goes to the end.
    EXPECT_EQ(system->LoadedInstanceIds(), (std::vector<std::string>{"2", "1", "3"}));
}

TEST_F(AnimationSystemTest, RefusesRequestsInTheOrderOfItsChecks) {
    system->LoadAsync("1", false, false, true, false);
    EXPECT_FALSE(system->CanLoadAsync("1"));
    EXPECT_EQ(system->LastOpResult(), Result::Error_NotInitialized);
    // The empty id is refused as invalid although the system is not ready either, so the id is
    // checked before readiness.
    EXPECT_FALSE(system->CanLoadAsync(""));
    EXPECT_EQ(system->LastOpResult(), Result::Error_InvalidAnimationId);
    MakeReady({"1", "2"});
    // The request made before readiness has started within MakeReady, without a frame being
    // stepped.
    EXPECT_EQ(system->AnimationCurrentlyLoading(), "1");
    EXPECT_FALSE(system->CanLoadAsync("1"));
    EXPECT_EQ(system->LastOpResult(), Result::Error_SameAnimationIdIsAlreadyLoading);
    // Id 1 occupies the loader, so id 2 is queued, which gives the next refusal its reason.
    system->LoadAsync("2", false, false, true, false);
    EXPECT_FALSE(system->CanLoadAsync("2"));
    EXPECT_EQ(system->LastOpResult(), Result::Error_AnimationAlreadyInQueue);
}

TEST_F(AnimationSystemTest, AnswersQueriesOnTheAvailableList) {
    loader->statics = {"3"};
    MakeReady({"3", "5", "1007"});
    const std::vector<int> bulk = {5, 3, 5, 9};
    // The order asked for is kept, the second 5 is dropped as a repeat and 9 as not available.
    EXPECT_EQ(system->GetAvailableAnimations(&bulk), (std::vector<int>{5, 3}));
    EXPECT_FALSE(system->GetAvailableAnimations(nullptr));
    EXPECT_TRUE(system->IsStaticModel("3"));
    EXPECT_FALSE(system->IsStaticModel("5"));
    EXPECT_FALSE(system->IsStaticModel("9"));
    const std::vector<int> empty, heavy = {1007}, mixed = {1007, 5};
    // An empty list and a null one do not count as heavy, although neither holds a lighter id.
    EXPECT_FALSE(AnimationSystem::AnimListContainsOnlyHeavyAnimations(&empty));
    EXPECT_FALSE(AnimationSystem::AnimListContainsOnlyHeavyAnimations(nullptr));
    EXPECT_TRUE(AnimationSystem::AnimListContainsOnlyHeavyAnimations(&heavy));
    // One id that is not heavy is enough to make the answer false.
    EXPECT_FALSE(AnimationSystem::AnimListContainsOnlyHeavyAnimations(&mixed));
}

TEST_F(AnimationSystemTest, OffersTheHeavyAnimationsOfThePackagedProductDataOnlyOnHighEndDevices) {
    // The list is product data: the one packaged with the app is what the available list and the screens go by.
    KIVO::Testing::TempFolder packaged;
    std::filesystem::create_directories(packaged / "catalog");
    WriteFileAtomically(packaged / "catalog" / "product_data.json", R"({"heavyAnimations": ["5"]})");
    // Placed ahead of the existing folders, so that this product data is found first.
    Resources().folders.insert(Resources().folders.begin(), packaged.Path());
    host.system.memoryMegabytes = 2000;
    MakeReady({"5", "1007"});
    // With 2000 megabytes the heavy id is withheld and with 4000 it is offered, so the limit lies
    // between the two.
    EXPECT_FALSE(system->IsAnimationAvailable("5"));
    EXPECT_TRUE(system->IsAnimationAvailable("1007"));
    const std::vector<int> listed = {5}, unlisted = {1007};
    EXPECT_TRUE(AnimationSystem::AnimListContainsOnlyHeavyAnimations(&listed));
    // Id 1007 counted as heavy in the test before; the packaged list replaces that choice and does
    // not add to it.
    EXPECT_FALSE(AnimationSystem::AnimListContainsOnlyHeavyAnimations(&unlisted));
    host.system.memoryMegabytes = 4000;
    // The list is set up again so that availability is worked out with the larger memory.
    MakeReady({"5", "1007"});
    EXPECT_TRUE(system->IsAnimationAvailable("5"));
}

}  // namespace
}  // namespace KIVO::Animation::Testing
