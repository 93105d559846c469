/*
 * Exercises the components that work on a loaded model: the default build-up animation, the table
 * of display fixes and the check that hides slivers. The tests build a small model of bricks, let
 * the component act for a number of frames or seconds, and read the result from the bricks'
 * transforms and active flags. Models are named by id, because the fixes are looked up by the
 * object's name. An animation is watched through its completion event, whose count shows whether
 * it ended once, too often or not at all.
 */
#include <gmock/gmock.h>

#include "catalog_data/model/animation_hack_fixes.h"
#include "catalog_data/model/default_animation.h"
#include "catalog_data/model/small_parts_visibility_check.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shapes.h"
#include "engine/scene/scene_object.h"
#include "support/engine/engine_test.h"

namespace KIVO::Testing {
namespace {

using namespace Catalog;

struct ModelComponentsTest : EngineTest {
    /// A model named "7" of bricks at these heights, under a holder.
    SceneObject& Model(const std::vector<float>& heights) {
        // The holder gives the model a parent of its own, as the centre pivot is later put above
        // the model.
        SceneObject& holder = SceneObject::Create("Holder");
        SceneObject& model = holder.CreateChild("7");
        for (size_t i = 0; i < heights.size(); ++i) {
            SceneObject& brick = model.CreateChild("Brick" + std::to_string(i));
            // Brick 2 of the heights 0, 1.2, 2.4 stands at (2, 2.4, 0), so children keep the order
            // of the list and differ in x even when they are level.
            brick.GetTransform().SetLocalPosition({float(i), heights[i], 0});
            AddMesh(brick, Shapes::Brick(1, 1), nullptr);
        }
        return model;
    }
};

TEST_F(ModelComponentsTest, AStaticModelBuildsUpAndReportsItsEndWhateverItsShape) {
    const struct {
        const char* model;
        std::vector<float> heights;
    } cases[] = {{"three heights", {0, 1.2f, 2.4f}}, {"flat", {0, 0, 0}}, {"no bricks", {}}};
    for (const auto& [name, heights] : cases) {
        SceneObject& model = Model(heights);
        auto& animation = model.AddComponent<DefaultAnimation>();
        animation.AssignCenterPivot("7");
        // A repeated call must not put a second pivot between the first one and the model.
        animation.AssignCenterPivot("7");
        ASSERT_NE(animation.GetCenterPivot(), nullptr) << name;
        EXPECT_EQ(model.GetTransform().Parent(), animation.GetCenterPivot()) << name;
        EXPECT_EQ(animation.GetCenterPivot()->Object().Name(), "7_StaticModelCenterPivot") << name;
        std::vector<std::string> ends;
        animation.OnAnimationComplete.Subscribe(Owner::Forever(), [&](std::string id) { ends.push_back(id); });
        animation.Initialize("7", false);
        if (!heights.empty()) {
            // Raised by 3, then dropped into place: the lowest brick first, at the fall start delay.
            EXPECT_FLOAT_EQ(model.GetTransform().Child(0).LocalPosition().y, heights[0] + 3) << name;
            // Covers the delay before the fall, the fall of the first brick and a small margin.
            // Later bricks may still be in the air, so just the first is compared with its height.
            StepFor(animation.animFallStartDelay + 0.7f + 0.1f);
            EXPECT_NEAR(model.GetTransform().Child(0).LocalPosition().y, heights[0], 1e-4f) << name;
            // In the flat model the highest and lowest bricks are level. A share of that height
            // worked out as 0 / 0 would be NaN, and the brick would be lost.
            for (int i = 0; i < model.GetTransform().ChildCount(); ++i)
                EXPECT_FALSE(std::isnan(model.GetTransform().Child(i).LocalPosition().y)) << name;
        }
        StepFor(20);
        // Twenty seconds on, the list holds the id exactly once, also for the model without
        // bricks.
        EXPECT_THAT(ends, testing::ElementsAre("7")) << name;
        // The model hangs under the pivot and goes with it. The subscription refers to the local
        // `ends`, so the animation has to be gone before this round of the loop is over.
        Destroy(animation.GetCenterPivot()->Object());
        Step();
    }
}

TEST_F(ModelComponentsTest, AModelWithNothingToMoveEndsOnTheNextFrameOrIdlesWhenLooping) {
    // Its end comes after the call that started it, so that a player that starts it again from that end does not
    // nest; a loop of nothing waits rather than going round within the call.
    const struct {
        const char* model;
        std::vector<float> heights;
        bool looping;
    } cases[] = {{"no bricks", {}, false},
                 {"no bricks, looping", {}, true},
                 {"bricks gone", {0, 1}, false},
                 {"bricks gone, looping", {0, 1}, true}};
    for (const auto& [name, heights, looping] : cases) {
        SceneObject& model = Model(heights);
        auto& animation = model.AddComponent<DefaultAnimation>();
        animation.AssignCenterPivot("7");
        // Counting upwards works because destroyed children stay in the list until the next step.
        // If they left at once, the second of two bricks would be skipped.
        for (int i = 0; i < model.GetTransform().ChildCount(); ++i) Destroy(model.GetTransform().Child(i).Object());
        Step();
        int ends = 0;
        animation.OnAnimationComplete.Subscribe(Owner::Forever(), [&](std::string) { ++ends; });
        animation.Initialize("7", looping);
        // Still zero straight after the call: the end may not be raised from within `Initialize`.
        EXPECT_EQ(ends, 0) << name;
        Step();
        EXPECT_EQ(ends, looping ? 0 : 1) << name;
        StepFor(30);
        // Thirty seconds later the count is the same, so the end isn't raised again and the idle
        // loop doesn't end late.
        EXPECT_EQ(ends, looping ? 0 : 1) << name;
        Destroy(animation.GetCenterPivot()->Object());
        Step();
    }
}

TEST_F(ModelComponentsTest, StoppingPutsTheBricksBackAndALoopNeverEnds) {
    SceneObject& model = Model({0, 1.2f});
    auto& animation = model.AddComponent<DefaultAnimation>();
    animation.isRotationEnabled = true;
    animation.AssignCenterPivot("7");
    int ends = 0;
    animation.OnAnimationComplete.Subscribe(Owner::Forever(), [&](std::string) { ++ends; });
    animation.Initialize("7", true);
    StepFor(1.5f);
    animation.StopAnimation();
    // Stopping returns a brick to its raised starting place, 1.2 + 3 = 4.2, and not to its resting
    // height of 1.2.
    EXPECT_FLOAT_EQ(model.GetTransform().Child(1).LocalPosition().y, 1.2f + 3);
    // The animation can be started again after a stop, and the loop still reports no end in a full
    // minute.
    animation.Initialize("7", true);
    StepFor(60);
    EXPECT_EQ(ends, 0);
}

TEST_F(ModelComponentsTest, EveryKindOfDisplayFixApplies) {
    const auto table = AnimationHackFixes::FromJsonText(R"({"rows": [
        {"id": "7", "fixes": [{"hide": ["Brick0", "nothing"]}, {"yaw": -90}, {"lower": -0.8}, {"scale": 17},
                              {"nudge": [{"name": "BRICK1", "offset": [0, 0.001, 0]}]},
                              {"place": [{"name": "brick2", "position": [5, 6, 7]}]}]},
        {"id": "8", "fixes": [{"nudge": [{"name": "Brick1", "offset": [0, 0, 1]}], "world": true, "firstOnly": true}]},
        {"id": "9", "fixes": [{"yaw": "ninety"}]},
        {"fixes": []}]})");
    // The row without an id is dropped. Row "9" counts although its yaw is text and not a number.
    EXPECT_EQ(table.RowCount(), 3u);
    SceneObject& model = Model({0, 1, 2});
    table.FixAnimation(model);
    // The second pass tells fixes that set a value from those that add to it. Yaw, lowering, scale
    // and place give the same result again: y stays at -0.8 and doesn't become -1.6.
    table.FixAnimation(model);
    Transform& root = model.GetTransform();
    EXPECT_FALSE(root.Child(0).Object().ActiveSelf());
    // A yaw of -90 reads back as 270. Added twice it would have given 180.
    EXPECT_NEAR(root.LocalEulerAngles().y, 270, 1e-3f);
    EXPECT_EQ(root.LocalPosition(), Vec3(0, -0.8f, 0));
    EXPECT_EQ(root.LocalScale(), Vec3(17));
    // Two nudges of 0.001 on a height of 1. The table's "BRICK1" finds "Brick1", as names are
    // compared without regard to case here.
    EXPECT_NEAR(root.Child(1).LocalPosition().y, 1.002f, 1e-6f);  // a nudge adds up
    EXPECT_EQ(root.Child(2).LocalPosition(), Vec3(5, 6, 7));

    // Another case, or no row, changes nothing; the world-space row compares names exactly.
    SceneObject& other = Model({0, 1});
    other.SetName("8");
    table.FixAnimation(other);
    // Read as a world position, because this row moves the brick in world space.
    EXPECT_NEAR(other.GetTransform().Child(1).Position().z, 1, 1e-5f);
    SceneObject& untouched = Model({0});
    // Ids are compared as text, so "07" doesn't match the row for "7" and the scale stays at 1.
    untouched.SetName("07");
    table.FixAnimation(untouched);
    EXPECT_EQ(untouched.GetTransform().LocalScale(), Vec3(1));
    log.Clear();
}

TEST_F(ModelComponentsTest, ThePackagedTablesHoldTheDemoRows) {
    SceneObject& helicopter = Model({0});
    helicopter.SetName("1006");
    // The shared instance uses the packaged table, not one passed in as text. Its row for 1006
    // turns the model half round and lowers it.
    AnimationHackFixes::Instance().FixAnimation(helicopter);
    EXPECT_NEAR(helicopter.GetTransform().LocalEulerAngles().y, 180, 1e-3f);
    EXPECT_LT(helicopter.GetTransform().LocalPosition().y, 0);
    EXPECT_THAT(HeavyAnimationIds(), testing::ElementsAre("1007"));
}

TEST_F(ModelComponentsTest, SliversAreHiddenEveryFifthFrame) {
    SceneObject& model = Model({0, 1});
    // The two widths lie on either side of the limit: 0.11 is still hidden, 0.1101 stays. One thin
    // axis is enough, since the other two are 1.
    model.GetTransform().Child(0).SetLocalScale(Vec3(0.11f, 1, 1));
    model.GetTransform().Child(1).SetLocalScale(Vec3(0.1101f, 1, 1));
    model.AddComponent<SmallPartsVisibilityCheck>();
    // Nothing has been checked after four frames; the fifth brings the first check.
    Step(4);
    EXPECT_TRUE(model.GetTransform().Child(0).Object().ActiveSelf());
    Step(1);
    EXPECT_FALSE(model.GetTransform().Child(0).Object().ActiveSelf());
    EXPECT_TRUE(model.GetTransform().Child(1).Object().ActiveSelf());
    // A hidden brick is still measured, because the check sits on the model and not on the brick.
    // Once wide again, it returns with the next check, five frames on.
    model.GetTransform().Child(0).SetLocalScale(Vec3(1));
    Step(5);
    EXPECT_TRUE(model.GetTransform().Child(0).Object().ActiveSelf());
}

}  // namespace
}  // namespace KIVO::Testing
