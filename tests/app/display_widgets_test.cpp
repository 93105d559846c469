/*
 * Tests the small display widgets one by one: swipe detection, loading panel, device hint,
 * debug-only objects, frame rate label, translation lookup and connection banners. Most run on a
 * shared fixture that owns a canvas, where a test builds the widget's objects by hand, fills in
 * its fields and steps simulated frames. Behaviour in time is checked by sampling shortly before
 * and after the moment something should change. The lookup of translations works on plain tables,
 * so one of its tests needs no engine at all.
 */
#include <cmath>

#include <gmock/gmock.h>

#include "app/network_state_handler.h"
#include "app/widgets/debug_only.h"
#include "app/widgets/fps.h"
#include "app/widgets/loading_panel.h"
#include "app/widgets/move_device_animation.h"
#include "app/widgets/swipe_detect.h"
#include "app/widgets/translations_provider.h"
#include "app_support/device_type_provider.h"
#include "engine/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/curve.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "support/engine/engine_test.h"

namespace KIVO::Testing {
namespace {

using namespace App;
using Direction = SwipeDetect::SwipeDirection;

struct DisplayWidgetsTest : EngineTest {
    DisplayWidgetsTest() : canvas(SceneObject::Create("Canvas")) { canvas.AddComponent<UI::Canvas>(); }

    // One event per frame, so that the detector sees the points of a gesture one after another and
    // not merely the last.
    void Touch(TouchPhase phase, Vec2 position) {
        host.Post(TouchEvent{0, phase, position});
        Step();
    }

    SceneObject& canvas;
};

TEST_F(DisplayWidgetsTest, SwipesGoTheLongerWayAndOnlyBeyondTheThreshold) {
    // The threshold is 15 units, itself included, and the longer axis gives the direction; equal
    // axes give none. While moving, a swipe restarts the measurement: in the long drag 120 and 140
    // each report, 150 is just 10 further on, and 160 is 20 past 140 and reports again. At release
    // only the net way counts, so going there and back gives nothing.
    const struct {
        const char* what;
        bool afterRelease;
        std::vector<Vec2> path;  ///< from (100, 100), then released at the last point
        std::vector<Direction> swipes;
    } gestures[] = {
        {"14 up", false, {{100, 114}}, {}},
        {"15 up", false, {{100, 115}}, {Direction::UP}},  // while moving; the release is 0 beyond it
        {"15 up at release", true, {{100, 115}}, {Direction::UP}},
        {"diagonal", false, {{120, 120}}, {}},
        {"down", true, {{103, 40}}, {Direction::DOWN}},
        {"left", true, {{60, 90}}, {Direction::LEFT}},
        {"right", true, {{140, 110}}, {Direction::RIGHT}},
        {"long drag",
         false,
         {{100, 120}, {100, 140}, {100, 150}, {100, 160}},
         {Direction::UP, Direction::UP, Direction::UP}},
        {"long drag, at release", true, {{100, 120}, {100, 140}, {100, 160}}, {Direction::UP}},
        {"there and back", true, {{100, 200}, {100, 100}}, {}},
    };
    SceneObject& object = SceneObject::Create("Swipes");
    auto& detect = object.AddComponent<SwipeDetect>();
    std::vector<Direction> seen;
    detect.OnSwipe.Subscribe(Owner::Forever(), [&seen](Direction direction) { seen.push_back(direction); });
    for (const auto& gesture : gestures) {
        seen.clear();
        detect.detectSwipeAfterRelease = gesture.afterRelease;
        Touch(TouchPhase::Began, {100, 100});
        for (const Vec2& point : gesture.path) Touch(TouchPhase::Moved, point);
        // Released where the last move ended, so that lifting the finger adds no distance of its
        // own.
        Touch(TouchPhase::Ended, gesture.path.back());
        EXPECT_EQ(seen, gesture.swipes) << gesture.what;
    }
}

/// A panel with a background, a canvas group and a spinner, inactive until a test shows it.
struct LoadingPanelTest : DisplayWidgetsTest {
    LoadingPanelTest() : object(canvas.CreateChild("LoadingPanel")) {
        // Inactive before the panel is added, so that it does not wake before its indicator and
        // sprites are set.
        object.SetActive(false);
        object.AddComponent<UI::Image>();
        object.AddComponent<UI::CanvasGroup>();
        SceneObject& spinnerObject = object.CreateChild("Spinner");
        spinner = spinnerObject.AddComponent<UI::Image>();
        panel = object.AddComponent<LoadingPanel>();
        panel->loadingIndicator = UI::RectOf(spinnerObject);
        // The two sprites differ in size, so the spinner's box reveals which one was applied and
        // that it took the sprite's own size.
        panel->loadingIndicatorSmall = Sprite::Create(std::make_shared<Texture>(Image(32, 32)));
        panel->loadingIndicatorBig = Sprite::Create(std::make_shared<Texture>(Image(96, 64)));
    }

    float Alpha() const { return object.GetComponent<UI::CanvasGroup>()->alpha; }
    float Angle() const { return spinner->GetTransform().LocalEulerAngles().z; }

    SceneObject& object;
    Ref<UI::Image> spinner;
    Ref<LoadingPanel> panel;
};

TEST_F(LoadingPanelTest, TheSpinnerTurnsInTwelveStepsASecondWhileThePanelIsEnabled) {
    // Set before Show, which applies the sprite and the background setting as it brings up the
    // panel.
    panel->indicatorType = LoadingPanel::IndicatorType::Big;
    panel->showPanelBackground = false;
    // The arguments are shown or hidden, with or without a fade, and with or without a delay.
    // Without a fade the alpha is at its final value when the call returns.
    panel->Show(true, false, false);
    EXPECT_EQ(spinner->sprite, panel->loadingIndicatorBig);
    EXPECT_EQ(spinner->Box().Size(), Vec2(96, 64));
    EXPECT_FALSE(object.GetComponent<UI::Image>()->Enabled());
    EXPECT_FLOAT_EQ(Alpha(), 1);

    panel->StartAnimation();  // takes the place of the steps under way
    int steps = 0;
    // Sixty frames of 1/60 s make one second. If the steps begun by Show went on beside the
    // restarted ones, the count would exceed twelve.
    for (int frame = 0; frame < 60; ++frame) {
        const float before = Angle();
        Step();
        if (Angle() == before) continue;
        ++steps;
        // The angle wraps at a full turn: from 330 to 0 the plain difference is -330, which the
        // remainder folds back to 30.
        EXPECT_NEAR(std::remainder(Angle() - before, 360.f), 30, 0.01f) << frame;
    }
    // Steps of 30 degrees: a whole turn, in twelve stops, in a second.
    EXPECT_EQ(steps, 12);

    panel->Show(false, false, false);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(), 0);
    // Hiding must stop the turning as well, so the angle may not move during the following second.
    const float stopped = Angle();
    StepFor(1);
    EXPECT_FLOAT_EQ(Angle(), stopped);
}

TEST_F(LoadingPanelTest, ADelayedShowFadesInAfterItsDelayAndAHideFadesOutAndDeactivates) {
    // Had this call started a fade or set the alpha, the value would no longer be 1.
    panel->Show(false, true, false);  // inactive already: nothing happens
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(), 1);

    panel->Show(true, true, true);
    // The object is active from the start of the delay and merely transparent; it has to be active
    // for its time to run.
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_EQ(spinner->sprite, panel->loadingIndicatorSmall);
    StepFor(0.28f);
    EXPECT_FLOAT_EQ(Alpha(), 0);
    // The samples fall at 0.28, 0.38 and 0.83 s: still in the delay, within the fade, and after
    // its end.
    StepFor(0.1f);
    EXPECT_GT(Alpha(), 0);
    EXPECT_LT(Alpha(), 1);
    StepFor(0.45f);
    EXPECT_FLOAT_EQ(Alpha(), 1);

    panel->Show(false, true, false);
    // The object has to stay active until the fade is over, or the fade would not be seen: at 0.25
    // s it is still there, at 0.55 s it is gone.
    StepFor(0.25f);
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_LT(Alpha(), 1);
    StepFor(0.3f);
    EXPECT_FALSE(object.ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(), 0);
}

TEST_F(LoadingPanelTest, AShowDuringAHidingFadeKeepsThePanelShown) {
    panel->Show(true, false, false);
    panel->Show(false, true, false);
    StepFor(0.2f);
    // At 0.2 s the hiding fade is still under way. The new Show must cancel it, or its end would
    // switch the panel off; the second that follows is long enough for that to happen.
    panel->Show(true, true, false);
    StepFor(1);
    EXPECT_TRUE(object.ActiveSelf());
    EXPECT_FLOAT_EQ(Alpha(), 1);
}

TEST_F(DisplayWidgetsTest, TheDevicePictureGlidesOntoItsLoopAndCirclesIt) {
    SceneObject& hint = canvas.CreateChild("Hint");
    UI::RectOf(hint).sizeDelta = {400, 400};
    SceneObject& device = hint.CreateChild("Device");
    auto& picture = device.AddComponent<UI::Image>();
    // Starts well away from the loop, so that the glide onto it can be told from the circling.
    UI::RectOf(device).SetAnchoredPosition({200, 100});
    SceneObject& marker = hint.CreateChild("Marker");
    auto& animation = hint.AddComponent<MoveDeviceAnimation>();
    animation.deviceImage = picture;
    animation.debugImage = marker.AddComponent<UI::Image>();

    const auto at = [&device] { return Vec2(device.GetTransform().LocalPosition()); };
    const auto expectNear = [](Vec2 actual, Vec2 expected, const char* when, float tolerance = 0.5f) {
        EXPECT_NEAR(actual.x, expected.x, tolerance) << when;
        EXPECT_NEAR(actual.y, expected.y, tolerance) << when;
    };
    // The wide tolerance of 2 in the check below allows for the distance already glided in this
    // first frame.
    Step();
    expectNear(at(), {200, 100}, "a frame after the start", 2);
    std::vector<Vec3> loop;
    for (const Vec2& point : MoveDeviceAnimation::LOOP_POINTS) loop.emplace_back(point, 0);
    // The expected place is worked out afresh from the loop's points, as a closed smooth path, at
    // 93 % of its length.
    expectNear(Vec2(marker.GetTransform().LocalPosition()), Vec2(SmoothPath(loop, true).PointAt(0.93f)), "the marker");

    // Less the frame already stepped, this makes five seconds in all, the length of the glide. A
    // lap takes five seconds too, so the later samples are half a lap, a whole lap and a quarter
    // lap on.
    StepFor(5 - FRAME_SECONDS);
    expectNear(at(), {45, 0}, "on the loop");
    // The loop is mirrored about the x axis, so half its length is where it crosses the axis on the left.
    StepFor(2.5f);
    expectNear(at(), {-38, 0}, "half a lap on");
    StepFor(2.5f);
    expectNear(at(), {45, 0}, "a lap on");
    StepFor(1.25f);
    EXPECT_GT(at().y, 10) << "a quarter lap on, above the axis: the lap runs anticlockwise";
}

TEST_F(DisplayWidgetsTest, DebugObjectsGoWhenTheyWake) {
    SceneObject& hidden = SceneObject::Create("Hidden");
    hidden.SetActive(false);
    hidden.AddComponent<DebugOnly>();
    SceneObject& destroyed = SceneObject::Create("Destroyed");
    destroyed.SetActive(false);
    destroyed.AddComponent<DebugOnly>().mode = DebugOnly::DEBUG_CLEANUP_MODE::DESTROY;
    // A reference that turns empty when its object is destroyed; the plain one above must not be
    // used by then.
    const Ref<SceneObject> gone(destroyed);

    hidden.SetActive(true);
    destroyed.SetActive(true);
    EXPECT_FALSE(hidden.ActiveSelf());
    // Switching off takes effect within the call, but destruction is complete only after a frame.
    Step();
    EXPECT_FALSE(gone);
}

TEST_F(DisplayWidgetsTest, TheFrameRateShowsEveryHalfSecondOfRealTime) {
    auto& label = canvas.CreateChild("FPS").AddComponent<UI::Label>();
    Time().timeScale = 0.25f;  // a slowed clock leaves the count alone
    auto& fps = canvas.AddComponent<FPS>();
    fps.fpsText = label;
    // The label is still empty at 0.45 s and filled at 0.55 s, which brackets the first
    // half-second measurement.
    StepFor(0.45f);
    EXPECT_EQ(label.Text(), "");
    StepFor(0.1f);
    EXPECT_NEAR(fps.currentFPS, 60, 1);  // truncated
    EXPECT_EQ(label.Text(), "FPS: " + std::to_string(fps.currentFPS));

    // Frames of 1/60 s and of 1/30 s by turns: 40 a second.
    for (int frame = 0; frame < 30; ++frame) Step(), engine->Step(1.f / 30);
    // Thirty pairs of 1/60 s and 1/30 s last 1.5 s, so the latest measurement covers mixed frames
    // alone. The prefix is asserted first because the number is read from behind its five
    // characters.
    ASSERT_THAT(label.Text(), testing::StartsWith("FPS: "));
    EXPECT_NEAR(std::stoi(label.Text().substr(5)), 40, 2);

    // Measuring every frame, a frame that takes no time leaves the rate as it was.
    fps.measurePeriod = 0;
    // The next due time was set under the old period, so it has to be reset too, or the following
    // frames would not be measured.
    fps.nextMeasureTime = 0;
    Step();
    const std::string shown = label.Text();
    // A rate over zero seconds would mean dividing by zero, so such a frame has to be skipped.
    engine->Step(0);
    EXPECT_EQ(label.Text(), shown);
}

TEST(TranslationsProvider, KeepsTheLanguagesThatHaveBothTexts) {
    const std::map<std::string, std::string> both{{"App/AppName", "Catalog"},
                                                  {"ScanScreen/CameraPermission", "For the pages"}};
    // The language is what lies between the first "_" and the next, so "Localization_en_US" gives
    // "en". French lacks the camera text and Dutch has an empty name; an empty text counts as
    // missing, so both are left out.
    const std::vector<TranslationsProvider::LanguageTable> tables{
        {"Localization_en_US", both},
        {"Localization_pt", both},  // no region: all after the first "_"
        {"Localization_fr_FR", {{"App/AppName", "Catalogue"}}},
        {"Localization_nl_NL", {{"App/AppName", ""}, {"ScanScreen/CameraPermission", "Voor de pagina's"}}}};
    const std::vector<TranslationVO> expected{{"en", "Catalog", "For the pages"}, {"pt", "Catalog", "For the pages"}};
    EXPECT_EQ(TranslationsProvider::GetTranslations(tables), expected);
    EXPECT_EQ(expected.front().ToString(), "en Catalog For the pages");
}

// A language short of either text is dropped by the lookup, so a gap in the packaged tables shows
// up as a name missing from the final list, whose order does not matter.
TEST_F(DisplayWidgetsTest, EveryPackagedLanguageHasTheAppsNameAndCameraText) {
    std::vector<std::string> languages;
    for (const TranslationVO& translation : TranslationsProvider::GetTranslations()) {
        languages.push_back(translation.language);
        EXPECT_FALSE(translation.cameraPermissionMessage.empty()) << translation.language;
        if (translation.language == "en") EXPECT_EQ(translation.applicationName, "Kivo Catalog");
    }
    EXPECT_THAT(languages, testing::UnorderedElementsAre("ar", "de", "en", "he"));
}

TEST_F(DisplayWidgetsTest, TheConnectionBannersFollowTheVerdict) {
    // Set before the holder is activated, because the handler looks at the connection as it is
    // enabled.
    NetworkMonitor::SetHasNetworkConnection(false);
    SceneObject& holder = canvas.CreateChild("Banners");
    holder.SetActive(false);
    auto& handler = holder.AddComponent<NetworkStateHandler>();
    SceneObject& dropped = holder.CreateChild("Dropped");
    SceneObject& restored = holder.CreateChild("Restored");
    for (SceneObject* banner : {&dropped, &restored}) banner->AddComponent<UI::CanvasGroup>();
    handler.connDroppedObj = Ref(dropped);
    handler.connRestoredObj = Ref(restored);

    holder.SetActive(true);  // enabled while offline: the dropped banner at once
    EXPECT_TRUE(dropped.ActiveSelf());
    EXPECT_FALSE(restored.ActiveSelf());

    // The dropped banner goes within the call, with no frame stepped, while the restored one stays
    // fully opaque for three seconds.
    handler.ConnectionRestored();
    EXPECT_FALSE(dropped.ActiveSelf());
    StepFor(2.9f);
    EXPECT_TRUE(restored.ActiveSelf());
    EXPECT_FLOAT_EQ(restored.GetComponent<UI::CanvasGroup>()->alpha, 1);
    // Three seconds after the restoring it fades for half a second, then goes.
    StepFor(0.7f);
    // 2.9 s and 0.7 s make 3.6 s, just past the 3.5 s that the wait and the fade take together.
    EXPECT_FALSE(restored.ActiveSelf());
    // The connection state is static and outlives the fixture, so it is put back for the tests
    // that run later.
    NetworkMonitor::SetHasNetworkConnection(true);
}

}  // namespace
}  // namespace KIVO::Testing
