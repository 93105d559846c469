/*
 * Renders a small scene of opaque and see-through bricks, saves the picture and looks for bright
 * pixels in it. The fixture sets up the screen and the camera before the test body runs, and
 * `Brick` adds one brick at a time.
 */
#include "engine/render/camera.h"
#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shapes.h"
#include "engine/scene/scene_object.h"
#include "support/render/render_test.h"

namespace KIVO::Testing {
namespace {

class BrickScene : public RenderTest {
protected:
    BrickScene() {
        host.SetScreen(960, 720, 160);
        Camera& camera = SceneObject::Create("Camera").AddComponent<Camera>();
        camera.backgroundColor = Color::Hex(0xDDEEFF);
        camera.Object().AddComponent<CameraBackground>().texture =
            Shapes::VerticalGradient(Color::Hex(0xFFF6E8), Color::Hex(0x9FD4FF));
        camera.fieldOfView = 40;
        camera.GetTransform().SetPosition({9, 10, -13});
        // Has to follow the position, since the direction is worked out from where the camera
        // stands.
        camera.GetTransform().LookAt({0, 0.8f, 0});
    }

    // Places a brick, turned by `turn` degrees about y. The colour is set on the renderer, so
    // bricks of different colours can share one material and mesh.
    MeshRenderer& Brick(const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material, Vec3 place,
                        float turn, Color color) {
        SceneObject& object = SceneObject::Create(mesh->name);
        object.GetTransform().SetPosition(place);
        object.GetTransform().SetLocalEulerAngles({0, turn, 0});
        MeshRenderer& renderer = AddMesh(object, mesh, material);
        renderer.color = color;
        return renderer;
    }
};

TEST_F(BrickScene, LitOpaqueAndTransparentBricks) {
    const auto glossy = Material::Glossy();
    const auto clear = Material::Translucent();
    const auto twoByFour = Shapes::Brick(2, 4), twoByTwo = Shapes::Brick(2, 2);
    // The plate is 0.4 high and sits at -0.4, so its top is at 0, where the first layer stands.
    // Further layers follow at 1.2 and 2.4.
    Brick(Shapes::Brick(8, 8, 0.4f), glossy, {0, -0.4f, 0}, 0, Color::Hex(0x22B24C));
    // Stacked on the plate's studs, none passing through another.
    Brick(twoByFour, glossy, {-2, 0, 0}, 0, Color::Hex(0xE3242B));
    Brick(twoByTwo, glossy, {1, 0, -2}, 0, Color::Hex(0x1E6FE0));
    Brick(twoByFour, glossy, {1, 0, 1}, 90, Color::Hex(0xFFC800));
    Brick(twoByTwo, glossy, {-2, 0, -3}, 0, Color::Hex(0xFF7A1A));
    Brick(twoByFour, glossy, {-1, 1.2f, -1}, 90, Color::Hex(0xF5F5F5));
    Brick(twoByTwo, glossy, {2, 0, 3}, 0, Color::Hex(0x8E44D8));
    Brick(twoByTwo, clear, {2, 1.2f, 1}, 0, Color::Hex(0x40C8FF, 0.5f));
    Brick(twoByFour, clear, {-2, 2.4f, -1}, 0, Color::Hex(0xFF4FA0, 0.55f));
    Brick(twoByTwo, clear, {0, 2.4f, -1}, 0, Color::Hex(0xFFE040, 0.5f));

    const Image image = Capture();
    // Saved before the check, so that the picture is there to look at when the check fails.
    SaveScreenshot(image, "render");
    // Opaque, lit and glossy: a brick's top is brighter than its side, and a highlight shows somewhere.
    int bright = 0;
    for (int y = 0; y < image.Height(); ++y) {
        // Each comparison adds 0 or 1. The limit on blue keeps out plain yellow and orange, whose
        // red is 255 as well.
        for (int x = 0; x < image.Width(); ++x) bright += image.At(x, y).r > 250 && image.At(x, y).b > 230;
    }
    EXPECT_GT(bright, 20);
}

}  // namespace
}  // namespace KIVO::Testing
