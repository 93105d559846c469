/*
 * Checks the helpers that work on scenes: bounds and vector arithmetic, screen and camera
 * calculations, and changes to whole object trees. The plain tests need nothing but values, while
 * those on the SceneUtilities fixture run inside the engine and build their objects with Cube and
 * MakeCamera. Where a helper takes components away, the test calls Step before counting what is
 * left. Several tests also check what must not change, such as the camera's place, the original
 * model or a shared mesh.
 */
#include "base/errors.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "model_format/geometry_files.h"
#include "model_format/item_part.h"
#include "model_format/utilities.h"
#include "support/engine/engine_test.h"

namespace KIVO::PIXOM {
namespace {

using testing::ElementsAre;

// Rounding in sines and rotations rules out exact comparison. A result with NaN in it fails,
// because NaN is never less than the limit.
MATCHER_P(Near, expected, "") {
    return glm::distance(arg, expected) < 1e-4f;
}

class SceneUtilities : public Testing::EngineTest {
protected:
    // The box is centred on the object, so a cube of size 1 at x = 4 reaches from 3.5 to 4.5.
    // Tests build trees by setting the parent afterwards.
    static SceneObject& Cube(const std::string& name, Vec3 position, Vec3 size = Vec3(1)) {
        SceneObject& object = SceneObject::Create(name);
        object.GetTransform().SetPosition(position);
        AddMesh(object, Mesh::Box(size), Material::Glossy());
        return object;
    }

    // Aspect 1 makes the view as wide as it is high, so the expected numbers don't depend on the
    // screen.
    Camera& MakeCamera() {
        Camera& camera = SceneObject::Create("Camera").AddComponent<Camera>();
        camera.SetAspect(1);
        return camera;
    }
};

// The index read as three bits chooses min or max for x, y and z: corner 5 is 101, so (1, 0, 3).
// Code that picks corners by index relies on this order.
TEST(BoundsUtilities, ListCornersFromMinToMaxWithZFastest) {
    EXPECT_THAT(Utilities::GetBoundsCorners(Bounds::FromCorners({0, 0, 0}, {1, 2, 3})),
                ElementsAre(Vec3(0, 0, 0), Vec3(0, 0, 3), Vec3(0, 2, 0), Vec3(0, 2, 3), Vec3(1, 0, 0), Vec3(1, 0, 3),
                            Vec3(1, 2, 0), Vec3(1, 2, 3)));
}

// The first angle lifts the point towards +y and the second turns it from +z towards +x, both in
// degrees. With both at 0 the point lies at the radius along z from the centre: 3 + 5 = 8.
TEST(BoundsUtilities, PlacePointsOnASphere) {
    EXPECT_THAT(Utilities::CalculatePosition(0, 90, 20, Vec3(0)), Near(Vec3(20, 0, 0)));
    EXPECT_THAT(Utilities::CalculatePosition(90, 0, 20, Vec3(0)), Near(Vec3(0, 20, 0)));
    EXPECT_THAT(Utilities::CalculatePosition(0, 0, 5, Vec3(1, 2, 3)), Near(Vec3(1, 2, 8)));
}

// Direction and displacement must both be within their limits. The first two rows differ by 1 in
// length and pass only when the limit is 1, so the limit itself is allowed. The third row is at
// right angles, a dot product of 0, and fails despite the generous displacement of 5.
TEST(BoundsUtilities, CompareVectors) {
    const struct {
        Vec3 one, two;
        float dot, displacement;
        bool approx;
    } cases[] = {{{1, 0, 0}, {2, 0, 0}, 0.99f, 0.5f, false},
                 {{1, 0, 0}, {2, 0, 0}, 0.99f, 1, true},
                 {{1, 0, 0}, {0, 1, 0}, 0.5f, 5, false},
                 {{1, 1, 0}, {1.1f, 0.9f, 0}, 0.9f, 0.2f, true}};
    for (const auto& c : cases) EXPECT_EQ(Utilities::ApproxVectors(c.one, c.two, c.dot, c.displacement), c.approx);
    // The lengths differ by 1, which is within a tenth of either vector; below, 1.5 is more than a
    // tenth of either.
    EXPECT_TRUE(Utilities::ApproxVectorsMagnitudePercent({10, 0, 0}, {11, 0, 0}, 0.1f));
    EXPECT_FALSE(Utilities::ApproxVectorsMagnitudePercent({10, 0, 0}, {11.5f, 0, 0}, 0.1f));
}

// The second rectangle is given in fractions of the first: x is 0.1 + 0.5 * 0.5 = 0.35, y is 0.2 +
// 0.5 * 0.4 = 0.4, and the sizes multiply to 0.25 and 0.2.
TEST(BoundsUtilities, PlaceFractionalRectanglesInsideOthers) {
    EXPECT_EQ(Utilities::RelAddTwoRects({0.1f, 0.2f, 0.5f, 0.4f}, {0.5f, 0.5f, 0.5f, 0.5f}),
              (Rect{0.35f, 0.4f, 0.25f, 0.2f}));
}

TEST_F(SceneUtilities, TurnFractionsAndPointersIntoScreenPixels) {
    host.SetScreen(1000, 2000, 300);
    EXPECT_EQ(Utilities::RelScreenRect({0.1f, 0.5f, 0.5f, 0.25f}), (Rect{100, 1000, 500, 500}));
    // The pointer's y counts from the opposite edge, so 1500 on a screen 2000 high becomes 500.
    // The third coordinate is dropped.
    EXPECT_EQ(Utilities::InputToScreen({30, 1500, 7}), Vec2(30, 500));
}

TEST_F(SceneUtilities, BoundObjectsWithAllTheirRenderers) {
    SceneObject& a = Cube("A", {0, 0, 0});
    SceneObject& child = Cube("Child", {4, 0, 0});
    child.GetTransform().SetParent(&a.GetTransform());
    // An inactive child must still count, which is why x reaches 4.5 and not 0.5.
    child.SetActive(false);
    EXPECT_EQ(Utilities::GetAABounds(a), Bounds::FromCorners({-0.5f, -0.5f, -0.5f}, {4.5f, 0.5f, 0.5f}));
    SceneObject& b = Cube("B", {0, -3, 0});
    EXPECT_EQ(Utilities::GetCombinedBounds({&a, &b}), Bounds::FromCorners({-0.5f, -3.5f, -0.5f}, {4.5f, 0.5f, 0.5f}));
    // Without a renderer there is no box to return, and an empty one at the origin would distort a
    // combined result, so both functions throw.
    EXPECT_THROW(Utilities::GetAABounds(SceneObject::Create("Empty")), ArgumentException);
    EXPECT_THROW(Utilities::GetCombinedBounds({}), ArgumentException);

    // The quarter turn about the up axis swaps x and z, so the length of 2 shows up in z.
    SceneObject& turned = Cube("Turned", {5, 0, 0}, {2, 1, 1});
    turned.GetTransform().SetRotation(AngleAxis(90, VEC_UP));
    Vec3 offset;
    const Bounds bounds = Utilities::GetObjectBoundsWithOffset(turned, offset);
    EXPECT_THAT(bounds.Size(), Near(Vec3(1, 1, 2)));
    // The mesh is centred on its object, so no offset remains even though the object stands at x =
    // 5.
    EXPECT_THAT(offset, Near(Vec3(0)));
    // Measuring must leave the object's own rotation as it was.
    EXPECT_NEAR(Angle(turned.GetTransform().Rotation(), AngleAxis(90, VEC_UP)), 0, 1e-2f);
}

TEST_F(SceneUtilities, FrameBoundsWithACameraAndPutItBack) {
    Camera& camera = MakeCamera();
    camera.GetTransform().SetPosition({3, 4, 5});
    // Bounds takes the centre and half sizes, so this cube is 2 wide. The expected distance is
    // about 1.414 / 0.268 = 5.28.
    const float distance = Utilities::GetBoundsDistance(Bounds{Vec3(0), Vec3(1)}, camera, 0, 0);
    // The front face's diagonal, 2√2, over twice the tangent of 15 degrees.
    EXPECT_NEAR(distance, std::sqrt(8.0f) * 0.5f / std::tan(glm::radians(15.0f)), 1e-3f);
    // Exact equality: the camera has to be back at its old place, not merely close to it.
    EXPECT_EQ(camera.GetTransform().Position(), Vec3(3, 4, 5));
    EXPECT_EQ(camera.GetTransform().Rotation(), NO_ROTATION);

    camera.fieldOfView = 60;
    // Half sizes of (1, 2, 0.5) make the largest full size 4, and the distance comes to about
    // 4.67.
    EXPECT_NEAR(Utilities::ComputeOrthoCameraBoundsDistance(Bounds{Vec3(0), Vec3(1, 2, 0.5f)}, camera),
                4 / std::sin(glm::radians(40.0f)) * 0.75f, 1e-4f);
}

TEST_F(SceneUtilities, TellWhetherBoundsLieInTheView) {
    Camera& camera = MakeCamera();
    const Bounds ahead{{0, 0, 10}, Vec3(0.5f)};
    EXPECT_TRUE(Utilities::AreBoundsWithinFrustrum(ahead, camera, 1));
    // The last argument scales the box: half sizes of 0.5 become 15, so a box centred 10 ahead now
    // reaches behind the camera.
    EXPECT_FALSE(Utilities::AreBoundsWithinFrustrum(ahead, camera, 30));
    EXPECT_FALSE(Utilities::AreBoundsWithinFrustrum({{0, 0, -10}, Vec3(0.5f)}, camera, 1));
    EXPECT_EQ(ahead.extents, Vec3(0.5f));
}

// The scales multiply axis by axis from the leaf to the root: x is 2 * 3 * 1 = 6, y is 2 and z is
// 2 * 0.5 = 1. A root has just its own.
TEST_F(SceneUtilities, MultiplyScalesUpTheTree) {
    Transform& root = SceneObject::Create("Root").GetTransform();
    root.SetLocalScale({1, 1, 0.5f});
    Transform& parent = root.Object().CreateChild("Parent").GetTransform();
    parent.SetLocalScale({3, 1, 1});
    Transform& leaf = parent.Object().CreateChild("Leaf").GetTransform();
    leaf.SetLocalScale({2, 2, 2});
    EXPECT_EQ(Utilities::GlobalScale(leaf), Vec3(6, 2, 1));
    EXPECT_EQ(Utilities::GlobalScale(root), Vec3(1, 1, 0.5f));
    // The search ends at the root with null when no ancestor has the component.
    EXPECT_EQ(Utilities::FindRecursivelyUpward<Camera>(leaf), nullptr);
    Camera& camera = root.Object().AddComponent<Camera>();
    EXPECT_EQ(Utilities::FindRecursivelyUpward<Camera>(leaf), &camera);
}

TEST_F(SceneUtilities, KeepOnlyMeshesWhenClearing) {
    SceneObject& model = Cube("Model", Vec3(0));
    model.AddComponent<ItemPart>();
    SceneObject& part = Cube("Part", Vec3(1));
    part.GetTransform().SetParent(&model.GetTransform());
    part.AddComponent<ItemPart>();
    // Inactive, so that a clean-up which visited only active objects would be noticed.
    part.SetActive(false);

    // With true the work is done on a copy and the original keeps both of its ItemParts; with
    // false the same object comes back, as the address check below shows.
    SceneObject& copy = Utilities::ClearNonEssentialComponents(model, true);
    Step();
    EXPECT_EQ(copy.Name(), "Model (copy)");
    EXPECT_EQ(copy.GetComponentsInChildren<ItemPart>(true).size(), 0u);
    EXPECT_EQ(copy.GetComponentsInChildren<MeshRenderer>(true).size(), 2u);
    EXPECT_EQ(model.GetComponentsInChildren<ItemPart>(true).size(), 2u);
    EXPECT_EQ(&Utilities::ClearNonEssentialComponents(model, false), &model);
    Step();
    EXPECT_EQ(model.GetComponentsInChildren<ItemPart>(true).size(), 0u);
    EXPECT_EQ(model.GetComponentsInChildren<MeshFilter>(true).size(), 2u);
}

// The root and the Material_0 child are switched off, while the Decoration_0 child keeps its
// renderer on. The list follows the tree from the root down, so the expected values stand in that
// order.
TEST_F(SceneUtilities, SwitchRenderersButDecorations) {
    SceneObject& model = Cube("Model", Vec3(0));
    Cube("Material_0", Vec3(0)).GetTransform().SetParent(&model.GetTransform());
    Cube("Decoration_0", Vec3(0)).GetTransform().SetParent(&model.GetTransform());
    Utilities::RendererState(model, false);
    std::vector<bool> enabled;
    for (const MeshRenderer* renderer : model.GetComponentsInChildren<MeshRenderer>()) {
        enabled.push_back(renderer->Enabled());
    }
    EXPECT_THAT(enabled, ElementsAre(false, false, true));
}

TEST_F(SceneUtilities, ShrinkMeshesAboutTheirCentre) {
    SceneObject& cube = Cube("Cube", Vec3(0));
    // Holding the pointer keeps the original mesh alive for the check that rescaling didn't alter
    // it for other users.
    const std::shared_ptr<Mesh> shared = cube.RequireComponent<MeshFilter>().mesh;
    // The number is a length to take off each axis and not a factor: 1 - 0.1 = 0.9, or 0.05 from
    // each side. The quad below shows the difference, as 2 by 1 less 0.5 is 1.5 by 0.5.
    Utilities::Rescale(cube, 0.1f);
    EXPECT_THAT(Utilities::GetAABounds(cube).Size(), Near(Vec3(0.9f)));
    EXPECT_THAT(Utilities::GetAABounds(cube).center, Near(Vec3(0)));
    EXPECT_EQ(shared->GetBounds().Size(), Vec3(1)) << "the shared mesh stays as it was";

    // A flat quad has no depth to lose: that axis stays finite and unchanged.
    SceneObject& quad = SceneObject::Create("Quad");
    // Away from the origin, a shrink about the wrong point would move the centre.
    quad.GetTransform().SetPosition({2, 0, 0});
    AddMesh(quad, Mesh::Quad(Vec2(2, 1)), Material::Glossy());
    Utilities::Rescale(quad, 0.5f);
    const Bounds bounds = Utilities::GetAABounds(quad);
    EXPECT_THAT(bounds.Size(), Near(Vec3(1.5f, 0.5f, 0)));
    EXPECT_THAT(bounds.center, Near(Vec3(2, 0, 0)));
    EXPECT_THROW(Utilities::Rescale(SceneObject::Create("Empty"), 0.1f), ArgumentException);
}

TEST_F(SceneUtilities, NameLayerAndLoadObjects) {
    // Only the " (copy)" ending is removed. "Brick 2" is exactly as long as that ending, and the
    // last two names are shorter, so a cut by length alone would go wrong on them.
    const struct {
        const char *name, *sanitized;
    } names[] = {{"Brick (copy)", "Brick"}, {"Brick 2", "Brick 2"}, {"short", "short"}, {"", ""}};
    for (const auto& c : names) {
        SceneObject& object = SceneObject::Create(c.name);
        Utilities::SanitizeName(&object);
        EXPECT_EQ(object.Name(), c.sanitized);
    }
    // Null is accepted and simply ignored.
    Utilities::SanitizeName(nullptr);

    SceneObject& root = SceneObject::Create("Root");
    root.CreateChild("Hidden").SetActive(false);
    Utilities::SetLayer(root, 5);
    // The layer reaches inactive descendants too.
    EXPECT_EQ(root.FindDescendant("Hidden")->Layer(), 5);

    UsePackagedGeometryFiles();
    const auto texture = Utilities::LoadObjectFromResources<Texture>("12", false, "Decorations/");
    ASSERT_NE(texture, nullptr);
    // With true the caller gets an object of its own with equal pixels, so changing it leaves the
    // loaded texture alone.
    const auto copy = Utilities::LoadObjectFromResources<Texture>("12", true, "Decorations/");
    EXPECT_NE(copy, texture);
    EXPECT_EQ(copy->Pixels(), texture->Pixels());
    // A missing resource gives null when no copy is asked for, but throws when one is, since there
    // is nothing to copy.
    EXPECT_EQ(Utilities::LoadObjectFromResources<Texture>("13", false, "Decorations/"), nullptr);
    EXPECT_THROW(Utilities::LoadObjectFromResources<Texture>("13", true, "Decorations/"), ArgumentException);
}

}  // namespace
}  // namespace KIVO::PIXOM
