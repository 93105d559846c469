#include "animation/viewer_gestures.h"

#include "engine/host/host.h"
#include "engine/scene/scene_object.h"
#include "support/journey/journey_test.h"

namespace KIVO::Animation {
namespace {

/// The free 3D view: a camera looking at a model origin, driven through the host's pointer events.
class ViewerGesturesTest : public KIVO::Testing::JourneyTest {
protected:
    ViewerGesturesTest() {
        origin = SceneObject::Create("Origin").GetTransform();
        carousel = SceneObject::Create("Carousel").GetTransform();
        SceneObject& cameraObject = SceneObject::Create("ViewCamera");
        cameraObject.GetTransform().SetPosition({0, 0, -10});
        camera = cameraObject.GetTransform();
        centre = Vec2(CurrentHost().Screen().width, CurrentHost().Screen().height) * 0.5f;
    }

    Ref<Transform> origin, carousel, camera;
    Vec2 centre{0};
};

TEST_F(ViewerGesturesTest, APinchScalesTheModelWithinItsBounds) {
    auto& zoomer = origin->Object().AddComponent<Zoomer>();
    zoomer.animationOrigin = origin;
    Pinch(centre, 1.25f);  // 240 to 300 pixels apart
    EXPECT_NEAR(origin->LocalScale().x, 1.6f, 1e-3f);
    Pinch(centre, 3);
    EXPECT_FLOAT_EQ(origin->LocalScale().y, 2);
    Pinch(centre, 0.1f);
    EXPECT_FLOAT_EQ(origin->LocalScale().z, 0.5f);
    DragAt(centre, {200, 0});  // one finger does not zoom
    EXPECT_FLOAT_EQ(origin->LocalScale().x, 0.5f);
    zoomer.SetEnabled(false);
    EXPECT_FLOAT_EQ(origin->LocalScale().x, 1);
}

TEST_F(ViewerGesturesTest, ASideSwipeSpinsTheModelNoFasterThanItsLimitAndItSlowsDown) {
    auto& spinner = origin->Object().AddComponent<Spinner>();
    spinner.animationOrigin = origin;
    Step();
    DragAt(centre, {400, 0});
    EXPECT_NEAR(std::abs(spinner.AngularSpeed()), spinner.maxAngularSpeed, 0.01f);
    const float before = std::abs(spinner.AngularSpeed());
    const Vec3 turned = origin->EulerAngles();
    StepFor(1);
    EXPECT_NEAR(std::abs(spinner.AngularSpeed()), before * spinner.dampingFactor, 0.02f);
    EXPECT_GT(Angle(Euler(turned), origin->Rotation()), 2);
}

TEST_F(ViewerGesturesTest, AVerticalSwipeMovesTheCameraAlongItsArcWithinBoundsAndDisablingPutsItBack) {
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
    DragAt(centre, {0, -300});  // downward: the camera rises
    StepFor(1);
    EXPECT_GT(riser.Rise(), 0.3f);
    EXPECT_GT(camera->Position().y, heightBefore);
    for (int i = 0; i < 5; ++i) DragAt(centre, {0, -600});
    StepFor(2);
    EXPECT_FLOAT_EQ(riser.Rise(), 60.0f / 90);
    for (int i = 0; i < 8; ++i) DragAt(centre, {0, 600});
    StepFor(2);
    EXPECT_FLOAT_EQ(riser.Rise(), 0);
    // A level view lowers the carousel all the way.
    EXPECT_NEAR(carousel->Position().y, -3, 0.05f);
    riser.SetEnabled(false);
    EXPECT_NEAR(glm::distance(camera->Position(), Vec3(0, 0, -10)), 0, 1e-4f);
    EXPECT_EQ(carousel->LocalPosition(), Vec3(0));
}

}  // namespace
}  // namespace KIVO::Animation
