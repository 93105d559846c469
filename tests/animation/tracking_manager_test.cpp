/*
 * Plays drawn catalogue pages to the tracking manager through a scripted camera and checks what it
 * reports. The fixture writes a target set, hands the manager a small catalogue and records its
 * two events: found or lost products in `changes`, the latest position in `pose`. A test calls
 * `Init`, steps the engine until the set-up is done, shows a picture and steps again so that the
 * events can arrive. The last two tests need none of this: they start an engine of their own and
 * check two components that place a model and the camera.
 */
#include "animation/tracking_manager.h"

#include <map>

#include <opencv2/imgproc.hpp>

#include "animation/animation_system.h"
#include "animation/ar_components.h"
#include "animation_fixture.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "vision/ar/arvo_runtime.h"
#include "vision/ar/target_components.h"
#include "vision/test_pages.h"

namespace KIVO::Animation::Testing {
namespace {

using namespace Vision::Testing;

// Serves the product numbers from two maps that a test can fill freely. An unknown key gives
// `nullopt`, which differs from a page that is listed with no products.
class Catalogue final : public ICatalogModels {
public:
    std::optional<std::vector<int>> GetModelsForPage(const std::string& page) const override {
        const auto found = pages.find(page);
        return found == pages.end() ? std::nullopt : std::optional(found->second);
    }
    std::optional<std::vector<int>> GetModelsForTheme(const std::string& themeId) const override {
        const auto found = themes.find(themeId);
        return found == themes.end() ? std::nullopt : std::optional(found->second);
    }
    std::map<std::string, std::vector<int>> pages, themes;
};

class TrackingManagerTest : public AnimationTest {
protected:
    TrackingManagerTest() {
        // Products 7 and 4 are the static ones, so they come last in each expected order, whatever
        // their place in the catalogue. Product 3 stands on both page 2 and page 3 to show that a
        // spread lists it once.
        loader->statics = {"7", "4"};
        MakeReady({"3", "4", "5", "7", "9"});
        catalogue.pages = {{"2", {7, 3, 9}}, {"3", {3, 5}}, {"4", {4}}, {"0", {9}}};
        catalogue.themes = {{"space", {9, 4, 9}}};
        // `Init` takes the file's name without its extension: "catalogue" finds this set, while
        // "missing" has no file and serves as the failing case.
        WriteTargetSet(*TestTargets(), dataFolder.Path() / "downloadedcatalogs" / "catalogue.xml");
        runtime.SetInStep(true);
        runtime.UseCamera(camera);
        SceneObject& object = SceneObject::Create("TrackingManager");
        manager = object.AddComponent<TrackingManager>();
        manager->animSystem = system;
        manager->currentCatalog = [this] { return &catalogue; };
        manager->OnAnimationChange.Subscribe(
            lifetime, [this](bool found, const std::vector<int>& ids) { changes.emplace_back(found, ids); });
        manager->OnAnimationTransformation.Subscribe(lifetime, [this](Vec3 position, Quat) { pose = position; });
    }

    // Shows no page yet, so `changes` is still empty when a test puts up its first picture. The
    // two steps let the set-up finish, as `Init` alone does not complete it.
    void StartTracking() {
        manager->Init("catalogue");
        Step(2);
        ASSERT_TRUE(manager->IsArvoInitialized());
    }

    // Draws page 2 on the left and page 3 on the right of an otherwise empty table. Leaving one
    // out does not move the other: `columns` stays 2, so a single page keeps its half of the
    // spread and the spine stays where it was.
    void ShowSpread(const View& view, bool left = true, bool right = true) {
        cv::Mat picture = MakeTable(3);
        View page = view;
        page.columns = 2;
        if (left) Draw(picture, MakePage(2), page);
        page.column = 1;
        if (right) Draw(picture, MakePage(3), page);
        camera->Show(picture);
    }

    /// The pixel at which the camera sees a point of the scene: x right, y up, z forward from the camera.
    static cv::Point2d Project(Vec3 point) {
        // A pinhole projection. The image's rows grow downward while the scene's y points up,
        // hence the minus sign: a point at (0, 0, 45) lands in the middle of the frame, and
        // raising its y lowers the row.
        return {FRAME_W / 2.0 + FOCAL * point.x / point.z, FRAME_H / 2.0 - FOCAL * point.y / point.z};
    }

    Vision::ArvoRuntime& runtime = Vision::ArvoRuntime::Instance();
    std::shared_ptr<ScriptedCamera> camera = std::make_shared<ScriptedCamera>();
    Catalogue catalogue;
    Ref<TrackingManager> manager;
    Lifetime lifetime;
    // Grows with each event, so its size tells how many were sent. `pose` keeps only the last
    // position, so a test that wants a fresh one must reset it first.
    std::vector<std::pair<bool, std::vector<int>>> changes;
    std::optional<Vec3> pose;
};

TEST_F(TrackingManagerTest, ASpreadInTheCameraGivesItsProductsAnimatedFirstAndLosingItGivesAnEmptyList) {
    StartTracking();
    ShowSpread({.tilt = 15, .depth = 45});
    Step(3);
    ASSERT_FALSE(changes.empty());
    EXPECT_TRUE(changes.front().first);
    // Page 2 lists 7, 3, 9 and page 3 lists 3, 5. Merged, the animated products come out ascending
    // and without the repeat as 3, 5, 9, and the static 7 follows.
    EXPECT_EQ(changes.front().second, (std::vector<int>{3, 5, 9, 7}));
    EXPECT_TRUE(manager->IsTracking());
    camera->Show(MakeTable(3));
    Step(3);
    ASSERT_GE(changes.size(), 2u);
    EXPECT_FALSE(changes.back().first);
    EXPECT_TRUE(changes.back().second.empty());
    EXPECT_FALSE(manager->IsTracking());
}

TEST_F(TrackingManagerTest, PublishesThePoseOnTheSpineAsDrawnFromEveryViewpoint) {
    StartTracking();
    const double diagonal = std::hypot(FRAME_W, FRAME_H);
    const View views[] = {
        {.tilt = 0, .depth = 45}, {.tilt = 25, .roll = 10, .depth = 50}, {.tilt = -15, .roll = -20, .depth = 40}};
    for (const View& view : views) {
        // With only the left page in view, the pose must still lie on the spine and not in the
        // middle of that page.
        for (bool leftOnly : {true, false}) {
            ShowSpread(view, true, !leftOnly);
            // Without the reset, a pose left from the previous round would satisfy the assertion
            // below.
            pose.reset();
            Step(3);
            ASSERT_TRUE(pose) << view.tilt;
            View left = view;
            left.columns = 2;
            // The middle of the left page's right edge, where the pages meet, as the spread was drawn.
            const cv::Vec3d drawn = HomographyOf(left) * cv::Vec3d(PAGE_W - 0.5, PAGE_H / 2.0 - 0.5, 1);
            const cv::Point2d spine(drawn[0] / drawn[2], drawn[1] / drawn[2]);
            const cv::Point2d seen = Project(*pose);
            EXPECT_LT(cv::norm(seen - spine), 0.01 * diagonal) << "tilt " << view.tilt << " roll " << view.roll;
            // The empty table makes the manager lose the spread, so the next round starts from a
            // new find instead of carrying on with the old page.
            camera->Show(MakeTable(3));
            Step(3);
        }
    }
}

TEST_F(TrackingManagerTest, KnowsWhichPageFacesWhich) {
    const struct {
        const char *page, *pair;
    } cases[] = {{"12", "13"}, {"13", "12"}, {"0", "1"}, {"1", "0"}, {"x", ""}};
    for (const auto& c : cases) EXPECT_EQ(TrackingManager::GetPairPage(c.page), c.pair) << c.page;
}

TEST_F(TrackingManagerTest, OrdersAThemesProductsAnimatedFirstWithoutSortingThem) {
    // A theme keeps the catalogue's order and its repeats within each group: 9, 4, 9 becomes 9, 9,
    // 4. For a spread the repeats are dropped.
    EXPECT_EQ(manager->GetAnimationsForTheme("space"), (std::vector<int>{9, 9, 4}));
    // An unknown theme gives no value at all, whereas an unknown page, or a missing catalogue,
    // gives an empty list.
    EXPECT_FALSE(manager->GetAnimationsForTheme("none"));
    EXPECT_TRUE(manager->GetAnimationsForPage("page").empty());
    manager->currentCatalog = nullptr;
    EXPECT_TRUE(manager->GetAnimationsForPage("2").empty());
}

TEST_F(TrackingManagerTest, ASpreadLostWithoutListenersIsForgottenSoThatItsFacingPageIsFoundAfresh) {
    StartTracking();
    // With nobody subscribed, the loss must still clear the current page.
    manager->OnAnimationChange.Clear();
    ShowSpread({.depth = 45}, true, false);
    Step(3);
    EXPECT_EQ(manager->CurrentTargetPage(), "2");
    camera->Show(MakeTable(3));
    Step(3);
    EXPECT_EQ(manager->CurrentTargetPage(), "");
    manager->OnAnimationChange.Subscribe(
        lifetime, [this](bool found, const std::vector<int>& ids) { changes.emplace_back(found, ids); });
    ShowSpread({.depth = 45}, false, true);
    Step(3);
    // Had page 2 been remembered, page 3 would have taken over as its pair without an event. The
    // one entry shows that it counted as a new find.
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_EQ(manager->CurrentTargetPage(), "3");
}

TEST_F(TrackingManagerTest, TheFacingPageTakesOverWithoutAnEventAndTheLostPageRejoinsWithoutMovingThePose) {
    StartTracking();
    ShowSpread({.depth = 45}, false, true);
    Step(3);
    ShowSpread({.depth = 45});
    Step(3);
    // Page 3 alone made the single event. Page 2 joining it adds none, since the products already
    // reported were those of the whole spread.
    ASSERT_EQ(changes.size(), 1u);
    ShowSpread({.depth = 45}, true, false);
    Step(3);
    EXPECT_EQ(manager->CurrentTargetPage(), "2");
    EXPECT_EQ(changes.size(), 1u);
    ASSERT_TRUE(pose);
    // Page 3 found again is the pair of the current page 2, whose pose the tracker has already placed in that frame:
    // every pose published is the spread's, 45 units in front of the camera, none drawn from a target put back at
    // the origin.
    ShowSpread({.depth = 45});
    for (int frame = 0; frame < 3; ++frame) {
        pose.reset();
        Step();
        ASSERT_TRUE(pose) << "frame " << frame;
        EXPECT_NEAR(pose->z, 45, 5) << "frame " << frame;
    }
    EXPECT_EQ(manager->CurrentTargetPage(), "2");
    EXPECT_EQ(changes.size(), 1u);
}

TEST_F(TrackingManagerTest, APageTargetWhoseNameIsNoNumberShowsNothing) {
    StartTracking();
    SceneObject* target = FindObject("2");
    ASSERT_TRUE(target);
    // The page number is read from the target object's name, so renaming it leaves the tracker a
    // picture to find but the manager no page to show.
    target->SetName("cover");
    ShowSpread({.depth = 45}, true, false);
    Step(3);
    EXPECT_TRUE(changes.empty());
    EXPECT_FALSE(manager->IsTracking());
    EXPECT_EQ(manager->CurrentTargetPage(), "");
}

TEST_F(TrackingManagerTest, ASetUpStillUnderWayCanBeStartedAgainForAnotherCatalogue) {
    manager->Init("missing");
    // Called before any step, while the first set-up is still pending. The second `Init` must win,
    // and nothing of the first may block it.
    manager->ResetArvo();
    manager->Init("catalogue");
    Step(2);
    ASSERT_TRUE(manager->IsArvoInitialized());
    ShowSpread({.depth = 45});
    Step(3);
    EXPECT_FALSE(changes.empty());
}

TEST_F(TrackingManagerTest, AMissingDataSetIsLoggedAndASetUpCanBeTriedAgain) {
    manager->Init("missing");
    Step(2);
    // A failed load still ends the set-up, so initialized does not mean that there are targets.
    // Another try needs `ResetArvo` before `Init`.
    EXPECT_TRUE(manager->IsArvoInitialized());
    EXPECT_TRUE(log.Contains("missing"));
    log.Clear();
    manager->ResetArvo();
    manager->Init("catalogue");
    Step(2);
    ShowSpread({.depth = 45});
    Step(3);
    EXPECT_FALSE(changes.empty());
}

/// The model beside a page turns its left side to the camera, a little each frame and the whole way in a slow one.
TEST(FaceARCameraTest, TurnsItsLeftSideToTheTargetWithoutOvershootingInASlowFrame) {
    KIVO::Testing::TempFolder folder;
    TestHost host;
    Engine engine(host, EngineOptions{folder.Path()});
    Transform& camera = SceneObject::Create("Camera").GetTransform();
    // The target stands 3 above the model, yet the final left side is exactly (0, 0, 1): the model
    // turns about the vertical only and does not tilt towards the height.
    camera.SetPosition({0, 3, 5});
    FaceARCamera& facing = SceneObject::Create("Model").AddComponent<FaceARCamera>();
    facing.target = camera;
    const auto left = [&] { return facing.GetTransform().Rotation() * Vec3(-1, 0, 0); };
    engine.Step(1.0f / 60);
    EXPECT_GT(left().z, 0.0f);
    EXPECT_LT(left().z, 0.9f);  // on its way, not there yet
    engine.Step(0.5f);
    EXPECT_NEAR(left().x, 0, 1e-4f);
    EXPECT_NEAR(left().y, 0, 1e-4f);
    EXPECT_NEAR(left().z, 1, 1e-4f);
}

TEST(ARCameraTest, StandsAtTheOriginInARAndGoesBackToThePoseItWokeWith) {
    KIVO::Testing::TempFolder folder;
    TestHost host;
    Engine engine(host, EngineOptions{folder.Path()});
    SceneObject& object = SceneObject::Create("ARCamera");
    object.GetTransform().SetPosition({1, 2, -8});
    object.GetTransform().SetEulerAngles({10, 20, 0});
    const Quat woke = object.GetTransform().Rotation();
    object.AddComponent<Camera>();
    ARCamera& arCamera = object.AddComponent<ARCamera>();
    object.GetTransform().SetPosition({5, 5, 5});  // moved after waking: not what is remembered
    // AR is entered twice in a row because a component that saved the pose on each entry would
    // save the origin the second time and then return there.
    for (const bool ar : {true, true, false}) {
        arCamera.UpdatePosition(ar);
        EXPECT_LT(glm::distance(object.GetTransform().Position(), ar ? Vec3(0) : Vec3(1, 2, -8)), 1e-5f);
        EXPECT_LT(Angle(object.GetTransform().Rotation(), ar ? NO_ROTATION : woke), 0.01f);
    }
    // On an object without a camera there is nothing to move.
    SceneObject& plain = SceneObject::Create("Plain");
    plain.GetTransform().SetPosition({3, 0, 0});
    plain.AddComponent<ARCamera>().UpdatePosition(false);
    EXPECT_LT(glm::distance(plain.GetTransform().Position(), Vec3(3, 0, 0)), 1e-5f);
}

}  // namespace
}  // namespace KIVO::Animation::Testing
