/*
 * Drives the favourites screen's bubble display through showing and hiding on simulated frames,
 * and checks what it does to the screen, the camera, touch input and the loaded model. The fixture
 * builds these objects and hands them to the display through its fields. A test calls Show with a
 * product and a start position, steps time through the growth and the loading, then calls Hide or
 * switches the screen off. The helper predicates describe the states in between: screen faded or
 * back, camera as usual, model shown.
 */
#include "app/screens/favourites/bubble_display.h"

#include <gtest/gtest.h>

#include "animation/animation_displayer.h"
#include "animation/animation_fixture.h"
#include "app_support/loading_indicator.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/pieces.h"

namespace KIVO::Animation::Testing {
namespace {

using App::BubbleDisplay;

/// The display on a screen of its own with the animation system's fakes: product 1001 is animated, 1002 static.
class BubbleDisplayTest : public AnimationTest {
protected:
    BubbleDisplayTest() {
        loader->statics = {"1002"};
        MakeReady({"1001", "1002"});
        SceneObject& cameraObject = SceneObject::Create("ARCamera");
        camera = cameraObject.AddComponent<Camera>();
        background = cameraObject.AddComponent<CameraBackground>();

        SceneObject& holder = SceneObject::Create("AnimationHolder");
        SceneObject& target = holder.CreateChild("Target");
        SceneObject& displayerObject = SceneObject::Create("AnimationDisplayer");
        // Inactive while its fields are filled in, so that the displayer wakes with its system,
        // target and indicator in place; the screen below is built the same way.
        displayerObject.SetActive(false);
        displayer = displayerObject.AddComponent<AnimationDisplayer>();
        displayer->animSystem = system;
        displayer->targetParent = target.GetTransform();
        displayer->loadingIndicator = SceneObject::Create("Indicator").AddComponent<App::LoadingIndicator>();
        displayerObject.SetActive(true);
        displayer->Show(false);

        screen = ui::Screen("FavouritesScreen");
        screen->SetActive(false);
        // The order matters: the display takes its scroller, close button and title from this list
        // by index.
        for (const char* name : {"BubbleScroller", "CloseButton", "Title"})
            groups.push_back(Ref(screen->CreateChild(name).AddComponent<UI::CanvasGroup>()));
        // Created active, yet the first test finds it inactive: putting the circle away is the
        // display's own work, done by the end of the Step below.
        circle = screen->CreateChild("Circle");
        circle->AddComponent<UI::Image>().color = Color::White();
        top = ui::Screen("TopUI");
        top->SetActive(false);
        display = screen->CreateChild("BubbleDisplay").AddComponent<BubbleDisplay>();
        display->arCamera = camera;
        display->bubleBackground = circle;
        display->animationDisplayer = displayer;
        display->gridScroller = groups[0];
        display->closeButtonFavourites = groups[1];
        display->titleFavourites = groups[2];
        display->topUICanvas = top;
        screen->SetActive(true);
        Step();
        // A known start value, so that the true after Show and the false after Hide are both the
        // display's doing.
        Input().multiTouchEnabled = false;
    }

    // Goes by the active flags, not by alpha: a group counts as faded once its object has been
    // switched off.
    bool ScreenFaded() const {
        for (const Ref<UI::CanvasGroup>& group : groups)
            if (group->Object().ActiveSelf()) return false;
        return true;
    }
    // Not the opposite of ScreenFaded. In the middle of a fade both are false, because here a
    // group must be active and also opaque; 0.999 leaves room for rounding at the end of the fade.
    bool ScreenBack() const {
        for (const Ref<UI::CanvasGroup>& group : groups)
            if (!group->Object().ActiveSelf() || group->alpha < 0.999f) return false;
        return true;
    }
    // An empty background reference counts as usual, which the test without that component relies
    // on.
    bool CameraAsUsual() const {
        return camera->clear == CameraClear::SolidColor && camera->order == 0 && (!background || background->Enabled());
    }
    // Being loaded is not enough: the model must be active with all its parents and be the very
    // object the displayer reports as its standalone animation.
    bool ModelShown(const std::string& id) const {
        SceneObject* model = system->GetLoadedAnimation(id);
        return model && model->ActiveInHierarchy() && displayer->CurrentStandaloneAnimationGO() == model;
    }

    Ref<Camera> camera;
    Ref<CameraBackground> background;
    Ref<AnimationDisplayer> displayer;
    Ref<SceneObject> screen, circle, top;
    std::vector<Ref<UI::CanvasGroup>> groups;
    Ref<BubbleDisplay> display;
};

TEST_F(BubbleDisplayTest, GrowsFromTheBubbleThenPlaysTheProductAloneAndShrinksBackWhenClosed) {
    EXPECT_FALSE(circle->ActiveSelf());
    // Away from the origin, so that the position check below proves the circle was moved to the
    // bubble.
    const Vec3 bubble(320, 900, 0);
    display->Show("1001", bubble);
    EXPECT_TRUE(display->IsVisible());
    EXPECT_TRUE(Input().multiTouchEnabled);
    EXPECT_TRUE(circle->ActiveSelf());
    EXPECT_NEAR(glm::distance(circle->GetTransform().Position(), bubble), 0, 0.01f);

    // Half-way through the growth: the screen has faded, the animation has not begun.
    StepFor(0.6f);
    EXPECT_TRUE(ScreenFaded());
    EXPECT_FALSE(top->ActiveSelf()) << "the close control comes only with the animation";
    EXPECT_TRUE(CameraAsUsual());
    EXPECT_TRUE(displayer->CurrentStandaloneAnimationId().empty());

    // 0.6 s and 0.4 s make one second, by which the growth is complete. A depth-only clear keeps
    // the colours already drawn, so the model appears over them.
    StepFor(0.4f);
    EXPECT_NEAR(circle->GetTransform().LocalScale().x, display->scaleExpanded, 0.01f);
    EXPECT_TRUE(top->ActiveSelf());
    EXPECT_EQ(camera->clear, CameraClear::Depth);
    EXPECT_EQ(camera->order, 2);
    EXPECT_FALSE(background->Enabled()) << "no device picture behind the model";
    // Loading may outlast the growth, so the model is looked for once nothing is pending.
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_TRUE(ModelShown("1001"));
    EXPECT_TRUE(system->IsPlaying("1001"));
    const Color expanded = circle->GetComponent<UI::Image>()->color;
    EXPECT_NEAR(expanded.r, display->colorExpand.r, 0.01f);

    // No frame is stepped before the next checks: camera, touch, close control and model are put
    // back within the call itself. The circle and the faded groups need time.
    display->Hide();
    EXPECT_FALSE(display->IsVisible());
    EXPECT_FALSE(Input().multiTouchEnabled);
    EXPECT_TRUE(CameraAsUsual());
    EXPECT_FALSE(top->ActiveSelf());
    EXPECT_EQ(system->GetLoadedAnimation("1001"), nullptr) << "the animation is unloaded";
    StepFor(0.2f);
    EXPECT_TRUE(display->CircleActive()) << "the circle shrinks for 0.3 s";
    StepFor(0.15f);
    EXPECT_FALSE(display->CircleActive());
    // 0.55 s after Hide, the shrinking and the groups' fade back are both over.
    StepFor(0.2f);
    EXPECT_TRUE(ScreenBack());
}

TEST_F(BubbleDisplayTest, WorksWithoutACameraPictureBackground) {
    Destroy(*background);
    background = {};
    // Lets the destruction take effect before Show, so that the display meets a camera whose
    // background is really gone.
    Step();
    display->Show("1002", Vec3(0));
    StepFor(1);
    EXPECT_EQ(camera->order, 2);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_TRUE(ModelShown("1002"));
    display->Hide();
    StepFor(0.5f);
    EXPECT_TRUE(CameraAsUsual());
    EXPECT_FALSE(display->CircleActive());
}

TEST_F(BubbleDisplayTest, LeavingTheScreenWhileGrowingOrPlayingLeavesNothingBehind) {
    // 0.3 s falls within the growth, 2 s after the animation has started. The second round also
    // proves that the display can be shown again after the first.
    for (const float seconds : {0.3f, 2.0f}) {
        display->Show("1001", Vec3(0));
        StepFor(seconds);
        screen->SetActive(false);
        // Time enough for a tween or a load left running to betray itself by changing something
        // after the screen has gone.
        StepFor(2);
        EXPECT_FALSE(display->IsVisible()) << seconds;
        EXPECT_FALSE(Input().multiTouchEnabled) << seconds;
        EXPECT_TRUE(CameraAsUsual()) << seconds;
        EXPECT_FALSE(top->ActiveSelf()) << seconds;
        EXPECT_FALSE(circle->ActiveSelf()) << seconds;
        EXPECT_EQ(system->GetLoadedAnimation("1001"), nullptr) << seconds;
        EXPECT_EQ(system->GetLoadedAnimationsCount(), 0) << seconds;
        screen->SetActive(true);
        Step();
        // One frame after the return the groups are already opaque, so leaving must restore them
        // without relying on a fade.
        EXPECT_TRUE(ScreenBack()) << seconds;
    }
}

TEST_F(BubbleDisplayTest, AFavouriteWithoutAProductNumberShowsNoAnimation) {
    display->Show("not a number", Vec3(0));
    StepFor(1);
    ASSERT_TRUE(StepUntilIdle());
    EXPECT_EQ(system->GetLoadedAnimationsCount(), 0);
    EXPECT_TRUE(log.Contains("has no product number"));
    display->Hide();
    log.Clear();
}

}  // namespace
}  // namespace KIVO::Animation::Testing
