/*
 * Runs the tracking runtime on drawn catalogue pages in place of a real camera. The fixture writes
 * a target set to disk, a scripted camera supplies the picture, and each Step lets the runtime
 * report pages to the handlers attached to their targets. Tracking is done in step with the frame,
 * so results can be checked right after a Step; one test turns this off and waits for the
 * tracker's thread instead.
 */
#include "vision/ar/arvo_runtime.h"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include "engine/scene/scene_object.h"
#include "support/engine/engine_test.h"
#include "vision/ar/target_components.h"
#include "vision/test_pages.h"

namespace KIVO::Vision::Testing {
namespace {

// Counts changes, not frames: a page that stays in view for four steps adds one to found.
class CountingHandler final : public DefaultTargetHandler {
public:
    int found = 0, lost = 0;

protected:
    void OnTrackingFound() override { ++found; }
    void OnTrackingLost() override { ++lost; }
};

class Listener final : public Tracked {
public:
    void OnStarted() { ++started; }
    void OnPaused(bool paused) { pauses.push_back(paused); }
    int started = 0;
    std::vector<bool> pauses;
};

class ArvoRuntimeTest : public KIVO::Testing::EngineTest {
protected:
    // The target set must be on disk before StartTracking loads it. The runtime is one shared
    // instance, so mode and camera are set anew for each test, also after the one that switches to
    // the thread.
    ArvoRuntimeTest() {
        WriteTargetSet(*TestTargets(), dataFolder.Path() / "downloadedcatalogs" / "catalogue.xml");
        runtime.SetInStep(true);
        runtime.UseCamera(camera);
    }

    // The table is drawn from the same number, so showing MakeTable(number) alone later is the
    // same scene with the page taken away.
    void ShowPage(int number) {
        cv::Mat picture = MakeTable(number);
        Draw(picture, MakePage(number), {.tilt = 20, .depth = 40});
        camera->Show(picture);
    }

    /// Loads and activates the data set, gives every target a counting handler and starts the tracker.
    void StartTracking() {
        // The order matters: target behaviours are there to be given handlers only once the data
        // set is active, and the handlers must be in place before Start, or the first found call
        // would be missed.
        runtime.Initialise();
        Step();
        ObjectTracker& tracker = runtime.GetObjectTracker();
        DataSet* set = tracker.CreateDataSet();
        ASSERT_TRUE(set->Load(dataFolder.Path() / "downloadedcatalogs" / "catalogue.xml", true));
        ASSERT_TRUE(tracker.ActivateDataSet(set));
        for (TargetBehaviour* target : runtime.GetStateManager().TargetBehaviours()) {
            handlers[target->TargetName()] = &target->Object().AddComponent<CountingHandler>();
        }
        ASSERT_TRUE(tracker.Start());
    }

    ArvoRuntime& runtime = ArvoRuntime::Instance();
    std::shared_ptr<ScriptedCamera> camera = std::make_shared<ScriptedCamera>();
    // Keyed by target name, which is the page number as text. The scene objects own the handlers.
    std::map<std::string, CountingHandler*> handlers;
};

// Registering the same listener and method twice still gives one call. Initialise alone calls
// nobody; the first Step does, and a listener registered after that is called during its
// registration.
TEST_F(ArvoRuntimeTest, CallsStartedOnceInTheFirstStepAndAtOnceWhenAlreadyStarted) {
    Listener early, late;
    runtime.RegisterStartedCallback(&early, &Listener::OnStarted);
    runtime.RegisterStartedCallback(&early, &Listener::OnStarted);
    runtime.Initialise();
    EXPECT_EQ(early.started, 0);
    Step();
    EXPECT_EQ(early.started, 1);
    runtime.RegisterStartedCallback(&late, &Listener::OnStarted);
    EXPECT_EQ(late.started, 1);
    Step(3);
    EXPECT_EQ(early.started, 1);
}

TEST_F(ArvoRuntimeTest, ReportsPagesFoundWithTheirPoseAndLostInTheFramesFirstStep) {
    StartTracking();
    ShowPage(2);
    Step();
    EXPECT_EQ(handlers["2"]->found, 1);
    EXPECT_EQ(handlers["3"]->found, 0);
    const Transform& page = handlers["2"]->GetTransform();
    EXPECT_NEAR(page.Position().z, 40, 0.3);
    EXPECT_NEAR(page.Position().x, 0, 0.2);
    // Its top tilted 20 degrees towards the camera: up leaves the paper towards the camera and a little downwards.
    EXPECT_NEAR(Angle(page.Up(), Vec3(0, 0, -1)), 20, 1);
    // With a tilt of 20 degrees, up is about (0, -0.34, -0.94): 20 degrees off the line to the
    // camera, with a negative y.
    EXPECT_LT(page.Up().y, 0);
    EXPECT_NEAR(Angle(page.Right(), VEC_RIGHT), 0, 1);
    Step(3);
    EXPECT_EQ(handlers["2"]->found, 1);
    camera->Show(MakeTable(2));
    Step();
    EXPECT_EQ(handlers["2"]->lost, 1);
}

TEST_F(ArvoRuntimeTest, StopReportsEveryTrackedPageLostBeforeItReturnsAndStartFindsThemAgain) {
    StartTracking();
    ShowPage(4);
    Step();
    ASSERT_EQ(handlers["4"]->found, 1);
    runtime.GetObjectTracker().Stop();
    // There is no Step in between, so Stop itself must have made the call.
    EXPECT_EQ(handlers["4"]->lost, 1);
    EXPECT_FALSE(runtime.GetObjectTracker().IsActive());
    // The page is still in the picture, but a stopped tracker does not find it.
    Step(2);
    EXPECT_EQ(handlers["4"]->found, 1);
    runtime.GetObjectTracker().Start();
    Step();
    EXPECT_EQ(handlers["4"]->found, 2);
}

TEST_F(ArvoRuntimeTest, TellsOfPauseAndResumeAndLosesPagesOnPause) {
    Listener listener;
    runtime.RegisterPauseCallback(&listener, &Listener::OnPaused);
    runtime.RegisterPauseCallback(&listener, &Listener::OnPaused);
    StartTracking();
    ShowPage(1);
    Step();
    // The event is only queued here and takes effect in the next Step. The pause loses the page,
    // and after the resume it counts as found a second time.
    host.Post(PauseEvent{true});
    Step();
    host.Post(PauseEvent{false});
    Step();
    EXPECT_EQ(listener.pauses, (std::vector<bool>{true, false}));
    EXPECT_EQ(handlers["1"]->lost, 1);
    Step();
    EXPECT_EQ(handlers["1"]->found, 2);
}

TEST_F(ArvoRuntimeTest, TracksOnItsOwnThreadAndHandsResultsToTheFrame) {
    runtime.SetInStep(false);
    StartTracking();
    ShowPage(3);
    ASSERT_TRUE(StepUntil([&] { return handlers["3"]->found == 1; }));
    EXPECT_NEAR(handlers["3"]->GetTransform().Position().z, 40, 0.3);
    EXPECT_FALSE(runtime.BackgroundPicture().empty());
    runtime.GetObjectTracker().Stop();
    EXPECT_EQ(handlers["3"]->lost, 1);
    // Gives a result still under way on the thread the chance to arrive: none may be reported
    // after Stop.
    Step(5);
    EXPECT_EQ(handlers["3"]->found, 1);
}

TEST_F(ArvoRuntimeTest, RefusesADataSetThatDoesNotLoad) {
    runtime.Initialise();
    DataSet* set = runtime.GetObjectTracker().CreateDataSet();
    EXPECT_FALSE(set->Load(dataFolder.Path() / "downloadedcatalogs" / "missing.xml", true));
    // A set that failed to load cannot be activated, and so no target behaviours appear in the
    // scene.
    EXPECT_FALSE(runtime.GetObjectTracker().ActivateDataSet(set));
    EXPECT_TRUE(runtime.GetStateManager().TargetBehaviours().empty());
    log.Clear();
}

TEST_F(ArvoRuntimeTest, FocusesAsTheCameraAllows) {
    runtime.Initialise();
    // The scripted camera has no continuous focus, and the refusal reaches the caller as false.
    EXPECT_FALSE(runtime.GetCameraDevice().SetFocusMode(FocusMode::ContinuousAuto));
    EXPECT_TRUE(runtime.GetCameraDevice().SetFocusMode(FocusMode::Normal));
}

}  // namespace
}  // namespace KIVO::Vision::Testing
