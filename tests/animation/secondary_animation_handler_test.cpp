#include "animation/secondary_animation_handler.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <set>
#include <thread>

#include "animation/packaged_template_archives.h"
#include "base/files.h"
#include "engine/render/mesh_renderer.h"
#include "engine/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/templates.h"
#include "support/engine/engine_test.h"
#include "support/process/temp_folder.h"

namespace KIVO::Animation::Testing {
namespace {

constexpr int LAYER = 8;

/// The handler as a scene sets it up: an inactive camera object, a holder on the model's layer, and a template for
/// the table's product packaged where it would be found, whose reading waits while `held` is set.
class SecondaryAnimationHandlerTest : public KIVO::Testing::EngineTest {
protected:
    SecondaryAnimationHandlerTest() {
        const std::filesystem::path file =
            packaged / (SecondaryAnimationHandler::TemplatePath("1001_Phone") + ".testtemplate");
        std::filesystem::create_directories(file.parent_path());
        WriteFileAtomically(file, "");
        Resources().folders.insert(Resources().folders.begin(), packaged.Path());
        Resources().SetLoader<Template>(".testtemplate", [this](const std::filesystem::path&) {
            while (held) std::this_thread::sleep_for(std::chrono::milliseconds(1));
            return std::make_shared<Template>("1001_Phone", [this](SceneObject& root) {
                ++builds;
                root.CreateChild("Part");
            });
        });
        camera = SceneObject::Create("SecondaryAnimCamera");
        camera->SetActive(false);
        SceneObject& holder = camera->CreateChild("Holder");
        holder.SetLayer(LAYER);
        handler = SceneObject::Create("Handler").AddComponent<SecondaryAnimationHandler>();
        handler->secondaryAnimCamera = camera;
        handler->cameraFacingSecondaryAnimationHolder = holder.GetTransform();
        handler->isAREnabled = [this] { return ar; };
        handler->listOfAnimationsWithSecondaryAnimations["2000"] = "2000_Phone";  // packaged nowhere
    }

    /// Prepares and steps until the load has ended.
    void Prepare(const std::string& id) {
        handler->PrepareCameraFacingSecondaryAnimation(id);
        ASSERT_TRUE(StepUntil([&] { return !handler->isPreparingSecondaryAnimation; }));
    }

    SceneObject* Instance() const { return handler->cameraFacingSecondaryAnimation.Get(); }
    /// The instance's turn about its upright axis, from 0 to 360 degrees.
    float Turn() const {
        const float y = Instance()->GetTransform().LocalEulerAngles().y;
        return std::fmod(y + 360.0f, 360.0f);
    }

    KIVO::Testing::TempFolder packaged;
    std::atomic<bool> held = false;
    Ref<SceneObject> camera;
    Ref<SecondaryAnimationHandler> handler;
    bool ar = false;
    int builds = 0;
};

TEST_F(SecondaryAnimationHandlerTest, LoadsOnceAndShowsWithOneFullTurnThatRestartsOnEachShow) {
    Prepare("1001");
    ASSERT_NE(Instance(), nullptr);
    SceneObject* first = Instance();
    EXPECT_EQ(first->Name(), "1001_Phone");
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->GetTransform().Parent(), handler->cameraFacingSecondaryAnimationHolder.Get());
    for (SceneObject* part : first->Subtree(true)) EXPECT_EQ(part->Layer(), LAYER) << part->Name();

    // A second display finds the instance by its name.
    Prepare("1001");
    EXPECT_EQ(Instance(), first);
    EXPECT_EQ(builds, 1);

    handler->ShowCameraFacingSecondaryAnimation("1001", true);
    EXPECT_TRUE(first->ActiveSelf());
    EXPECT_TRUE(camera->ActiveSelf());
    // The sine ease passes a quarter of the way at a quarter of the time; the full turn goes on past 180 degrees
    // where the shortest way would not turn at all.
    StepFor(0.375f);
    EXPECT_NEAR(Turn(), 52.7f, 3);
    StepFor(0.75f);
    EXPECT_NEAR(Turn(), 307.3f, 3);
    // Shown again midway: the turn starts over from zero.
    handler->ShowCameraFacingSecondaryAnimation("1001", true);
    Step();
    EXPECT_LT(Turn(), 2);
    StepFor(1.6f);
    EXPECT_NEAR(std::fmod(Turn() + 1, 360.0f), 1, 0.5f);  // once round, and at rest
    StepFor(0.5f);
    EXPECT_NEAR(std::fmod(Turn() + 1, 360.0f), 1, 0.5f);

    // Hidden, it stays for the next show.
    handler->ShowCameraFacingSecondaryAnimation("1001", false);
    EXPECT_EQ(Instance(), first);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_FALSE(camera->ActiveSelf());
}

TEST_F(SecondaryAnimationHandlerTest, TheHolderRisesAboveTheBannerInARMode) {
    Prepare("1001");
    const Transform& holder = *handler->cameraFacingSecondaryAnimationHolder;
    for (const bool inAR : {true, false}) {
        ar = inAR;
        Instance()->GetTransform().SetLocalScale(Vec3(2));
        handler->ShowCameraFacingSecondaryAnimation("1001", true);
        const Vec3 expected = inAR ? Vec3(0, -0.135f, 0.0726f) : Vec3(0, -0.1664f, 0.0726f);
        EXPECT_NEAR(glm::distance(holder.LocalPosition(), expected), 0, 1e-5f) << "AR " << inAR;
        EXPECT_EQ(Instance()->GetTransform().LocalScale(), Vec3(1));
    }
}

TEST_F(SecondaryAnimationHandlerTest, OtherProductsOnlySwitchTheCameraOff) {
    Prepare("1001");
    handler->ShowCameraFacingSecondaryAnimation("1001", true);
    handler->PrepareCameraFacingSecondaryAnimation("1003");  // no row: nothing happens
    EXPECT_FALSE(handler->isPreparingSecondaryAnimation);
    handler->ShowCameraFacingSecondaryAnimation("1003", true);
    EXPECT_FALSE(camera->ActiveSelf());
    EXPECT_TRUE(Instance()->ActiveSelf());  // the displayer hides it with its own product
    // A row whose instance is not the one made: the show does nothing but switch the camera off.
    handler->ShowCameraFacingSecondaryAnimation("2000", true);
    EXPECT_FALSE(camera->ActiveSelf());
}

TEST_F(SecondaryAnimationHandlerTest, AMissingTemplateLeavesNoInstanceAndALaterDisplayTriesAgain) {
    Prepare("1001");
    Ref<SceneObject> lamp = handler->cameraFacingSecondaryAnimation;
    Prepare("2000");
    EXPECT_FALSE(lamp);  // another row's preparation destroys the current instance
    EXPECT_EQ(Instance(), nullptr);
    handler->ShowCameraFacingSecondaryAnimation("1001", true);
    EXPECT_FALSE(camera->ActiveSelf());

    // A request during a load is dropped, not queued.
    held = true;
    handler->PrepareCameraFacingSecondaryAnimation("1001");
    handler->PrepareCameraFacingSecondaryAnimation("2000");
    held = false;
    ASSERT_TRUE(StepUntil([&] { return !handler->isPreparingSecondaryAnimation; }));
    ASSERT_NE(Instance(), nullptr);
    EXPECT_EQ(Instance()->Name(), "1001_Phone");
    EXPECT_EQ(builds, 2);
}

using PackagedSecondaryModel = KIVO::Testing::EngineTest;

TEST_F(PackagedSecondaryModel, TheLampIsAColouredModelAFewCentimetresTallStandingOnItsOrigin) {
    UsePackagedTemplateArchives();
    const auto lamp = Resources().Load<Template>(SecondaryAnimationHandler::TemplatePath("1001_Phone"));
    ASSERT_NE(lamp, nullptr);
    SceneObject& instance = lamp->Instantiate();
    const auto renderers = instance.GetComponentsInChildren<MeshRenderer>(true);
    ASSERT_GE(renderers.size(), 8u);
    std::set<uint32_t> colors;
    Vec3 low(1e9f), high(-1e9f);
    for (MeshRenderer* renderer : renderers) {
        ASSERT_NE(renderer->material, nullptr);
        const Color c = renderer->material->color;
        colors.insert(uint32_t(c.r * 255) << 16 | uint32_t(c.g * 255) << 8 | uint32_t(c.b * 255));
        low = glm::min(low, renderer->GetBounds().Min());
        high = glm::max(high, renderer->GetBounds().Max());
    }
    EXPECT_GE(colors.size(), 4u);
    EXPECT_NEAR(low.y, 0, 0.002f);
    EXPECT_NEAR(high.y, 0.058f, 0.005f);
    EXPECT_LT(high.x - low.x, 0.07f);
}

}  // namespace
}  // namespace KIVO::Animation::Testing
