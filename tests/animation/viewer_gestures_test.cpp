#include "animation/viewer_gestures.h"

#include <chrono>
#include <optional>
#include <thread>

#include <SDL.h>
#include <gmock/gmock.h>

#include "desktop/desktop_host.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "support/engine/engine_test.h"
#include "support/process/temp_folder.h"

namespace KIVO::Animation {
namespace {

/// The free 3D view on the desktop: a camera looking at a model origin, driven by the mouse as a user drives it.
/// The events go through SDL's queue and the desktop host, which turns the mouse into a finger and the wheel into a
/// pinch, into the engine.
class ViewerGesturesTest : public testing::Test {
protected:
    ViewerGesturesTest() {
        engine.emplace(host, EngineOptions{dataFolder.Path()});
        origin = SceneObject::Create("Origin").GetTransform();
        carousel = SceneObject::Create("Carousel").GetTransform();
        SceneObject& cameraObject = SceneObject::Create("ViewCamera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        camera = cameraObject.GetTransform();
    }
    ~ViewerGesturesTest() override { engine.reset(); }

    /// Each frame begins by taking what SDL holds through the host.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) engine->Step(KIVO::Testing::FRAME_SECONDS);
    }
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static void Button(Uint32 type, glm::ivec2 at) {
        SDL_Event event{};
        event.type = type;
        event.button = {.type = type, .button = SDL_BUTTON_LEFT, .x = at.x, .y = at.y};
        Push(event);
    }
    /// Drags with the left button held from the middle of the window, by `by` window points (y down) over `frames`.
    void MouseDrag(glm::ivec2 by, int frames = 10) {
        const glm::ivec2 from = window.Size() / 2;
        Button(SDL_MOUSEBUTTONDOWN, from);
        Step();
        glm::ivec2 at = from;
        for (int i = 1; i <= frames; ++i) {
            const glm::ivec2 next = from + by * i / frames;
            SDL_Event motion{};
            motion.type = SDL_MOUSEMOTION;
            motion.motion = {.type = SDL_MOUSEMOTION,
                             .state = SDL_BUTTON_LMASK,
                             .x = next.x,
                             .y = next.y,
                             .xrel = next.x - at.x,
                             .yrel = next.y - at.y};
            Push(motion);
            at = next;
            Step();
        }
        Button(SDL_MOUSEBUTTONUP, at);
        Step();
    }
    /// Turns the wheel a notch a frame (positive away from the user, to zoom in), then lets it rest until the pinch
    /// that it made ends.
    void Wheel(int notches) {
        for (int i = 0; i < std::abs(notches); ++i) {
            SDL_Event wheel{};
            wheel.type = SDL_MOUSEWHEEL;
            wheel.wheel.type = SDL_MOUSEWHEEL;
            wheel.wheel.y = notches > 0 ? 1 : -1;
            wheel.wheel.preciseY = float(wheel.wheel.y);
            Push(wheel);
            Step();
        }
        std::this_thread::sleep_for(std::chrono::duration<double>(Desktop::PointerTranslator::PINCH_REST + 0.05));
        Step();
    }

    LogCapture log;
    KIVO::Testing::TempFolder dataFolder;
    Desktop::DesktopWindow window{"Kivo Catalog", Desktop::ProfileOf(Desktop::DeviceShape::Phone).portraitSize};
    Desktop::DesktopHost host{window, Desktop::DeviceShape::Phone};
    std::optional<Engine> engine;
    Ref<Transform> origin, carousel, camera;
};

TEST_F(ViewerGesturesTest, TheWheelZoomsTheModelWithinItsBoundsAndADragDoesNot) {
    auto& zoomer = origin->Object().AddComponent<Zoomer>();
    zoomer.animationOrigin = origin;
    // Each notch moves both fingers of the pinch apart by a step: the scale grows by the change of their distance.
    Wheel(2);
    const float perNotch = 2 * Desktop::PointerTranslator::PINCH_STEP * zoomer.rateOfChange;
    EXPECT_NEAR(origin->LocalScale().x, 1 + 2 * perNotch, 1e-4f);
    Wheel(10);
    EXPECT_FLOAT_EQ(origin->LocalScale().y, 2);
    Wheel(-20);
    EXPECT_FLOAT_EQ(origin->LocalScale().z, 0.5f);
    MouseDrag({200, 0});  // one finger
    EXPECT_FLOAT_EQ(origin->LocalScale().x, 0.5f);
    zoomer.SetEnabled(false);
    EXPECT_FLOAT_EQ(origin->LocalScale().x, 1);
}

TEST_F(ViewerGesturesTest, ASideDragSpinsTheModelEitherWayNoFasterThanItsLimitAndItSlowsDown) {
    auto& spinner = origin->Object().AddComponent<Spinner>();
    spinner.animationOrigin = origin;
    const auto yaw = [&] {
        const Vec3 forward = origin->Forward();
        return glm::degrees(std::atan2(forward.x, forward.z));
    };
    Step();
    MouseDrag({300, 0});
    EXPECT_NEAR(spinner.AngularSpeed(), spinner.maxAngularSpeed, 0.01f);
    const float speed = spinner.AngularSpeed();
    Step(60);
    EXPECT_NEAR(spinner.AngularSpeed(), speed * spinner.dampingFactor, 0.02f);
    // Turned about the downward vertical, so a rightward drag turns the front to the left.
    const float afterRight = yaw();
    EXPECT_LT(afterRight, -2);
    EXPECT_NEAR(glm::dot(origin->Up(), VEC_UP), 1, 1e-4f);
    MouseDrag({-600, 0});
    EXPECT_NEAR(spinner.AngularSpeed(), -spinner.maxAngularSpeed, 0.01f);
    Step(60);
    EXPECT_GT(yaw(), afterRight + 2);
}

TEST_F(ViewerGesturesTest, AVerticalDragMovesTheCameraAlongItsArcWithinBoundsAndDisablingPutsItBack) {
    camera->Object().SetActive(false);
    auto& riser = camera->Object().AddComponent<Riser>();
    riser.camera = camera;
    riser.target = origin;
    riser.animationCarousel = carousel;
    riser.factor = 0.05f;
    camera->Object().SetActive(true);
    Step();
    EXPECT_FLOAT_EQ(riser.Rise(), 0.3f);
    EXPECT_NEAR(glm::length(camera->Position()), 10, 1e-3f);
    const float heightBefore = camera->Position().y;
    MouseDrag({0, 150});  // down the screen: the camera rises
    Step(60);
    EXPECT_GT(riser.Rise(), 0.3f);
    EXPECT_GT(camera->Position().y, heightBefore);
    EXPECT_NEAR(glm::length(camera->Position()), 10, 1e-3f);
    for (int i = 0; i < 5; ++i) MouseDrag({0, 300});
    Step(120);
    EXPECT_FLOAT_EQ(riser.Rise(), 60.0f / 90);
    for (int i = 0; i < 8; ++i) MouseDrag({0, -300});
    Step(120);
    EXPECT_FLOAT_EQ(riser.Rise(), 0);
    // A level view lowers the carousel all the way.
    EXPECT_NEAR(carousel->Position().y, -3, 0.05f);
    riser.SetEnabled(false);
    EXPECT_NEAR(glm::distance(camera->Position(), Vec3(0, 0, -10)), 0, 1e-4f);
    EXPECT_EQ(carousel->LocalPosition(), Vec3(0));
}

}  // namespace
}  // namespace KIVO::Animation
