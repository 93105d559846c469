/*
 * Shows a plate of toy bricks that turns in front of a colour gradient. The scene builder places
 * the camera just far enough away for the plate to fit, then hangs the plate and the bricks under
 * one object. `Turntable` rotates only that parent, which carries its children round together, and
 * a new touch toggles the rotation.
 */
#include "boot/brick_demo_scene.h"

#include <fmt/format.h>

#include "base/log.h"
#include "engine/frame.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shapes.h"
#include "engine/scene/scene_object.h"

namespace KIVO::Boot {
namespace {

// `place` is relative to the turntable, `turn` is in degrees about the vertical axis and `color`
// is 0xRRGGBB. An `alpha` below 1 also selects the translucent material.
struct Placed {
    int studsX, studsZ;
    Vec3 place;
    float turn;
    uint32_t color;
    float alpha = 1;
};

constexpr float PLATE_RADIUS = 6.2f;  // around the plate and what stands on it

// Stacked on the plate's studs, none passing through another.
constexpr Placed BRICKS[] = {
    {2, 4, {-2, 0, 0}, 0, 0xE3242B},          {2, 2, {1, 0, -2}, 0, 0x1E6FE0},
    {2, 4, {1, 0, 1}, 90, 0xFFC800},          {2, 2, {-2, 0, -3}, 0, 0xFF7A1A},
    {2, 4, {-1, 1.2f, -1}, 90, 0xF5F5F5},     {2, 2, {2, 0, 3}, 0, 0x8E44D8},
    {2, 2, {2, 1.2f, 1}, 0, 0x40C8FF, 0.5f},  {2, 4, {-2, 2.4f, -1}, 0, 0xFF4FA0, 0.55f},
    {2, 2, {0, 2.4f, -1}, 0, 0xFFE040, 0.5f},
};

}  // namespace

void Turntable::Update() {
    for (const Touch& touch : Input().Touches()) {
        // Only the start of a touch counts, or a resting finger would toggle on every frame. Two
        // fingers that land in the same frame cancel each other out.
        if (touch.phase != TouchPhase::Began) continue;
        turning = !turning;
        Log::Info(fmt::format("Tap at ({:.0f}, {:.0f}): the bricks {}", touch.position.x, touch.position.y,
                              turning ? "turn" : "stand still"));
    }
    if (turning) {
        Transform& transform = GetTransform();
        // Scaled by the frame's time to keep the speed independent of the frame rate: 30 degrees a
        // second is half a degree per frame at 60 frames a second.
        transform.SetLocalRotation(AngleAxis(degreesPerSecond * Time().deltaTime, VEC_UP) * transform.LocalRotation());
    }
}

void BuildBrickDemoScene() {
    Camera& camera = SceneObject::Create("Main Camera").AddComponent<Camera>();
    camera.backgroundColor = Color::Hex(0xDDEEFF);
    camera.Object().AddComponent<CameraBackground>().texture =
        Shapes::VerticalGradient(Color::Hex(0xFFF6E8), Color::Hex(0x9FD4FF));
    camera.fieldOfView = 45;
    // Far enough that the plate fits across a narrow phone as well as a wide tablet.
    const float halfAngle = glm::radians(camera.fieldOfView / 2);
    // In a window narrower than it is high, the horizontal half angle is the tighter one: at 45
    // degrees and an aspect of 0.5 it is atan(0.414 * 0.5), about 11.7 degrees. Capping the aspect
    // at 1 lets the height decide in wide windows.
    const float across = std::atan(std::tan(halfAngle) * std::min(camera.Aspect(), 1.0f));
    // The sine makes the edges of the view touch a sphere of this radius: 6.2 / sin(11.7°) is
    // about 30.6.
    const float distance = PLATE_RADIUS / std::sin(across);
    const Vec3 target(0, 1, 0);
    camera.GetTransform().SetPosition(target + glm::normalize(Vec3(9, 11, -15)) * distance);
    camera.GetTransform().LookAt(target);

    SceneObject& table = SceneObject::Create("Turntable");
    table.AddComponent<Turntable>();
    const auto glossy = Material::Glossy();
    const auto clear = Material::Translucent();
    const auto plate = Shapes::Brick(8, 8, 0.4f);
    const auto add = [&](const std::shared_ptr<Mesh>& mesh, const std::shared_ptr<Material>& material, Vec3 place,
                         float turn, Color color) {
        SceneObject& brick = table.CreateChild(mesh->name);
        brick.GetTransform().SetLocalPosition(place);
        brick.GetTransform().SetLocalEulerAngles({0, turn, 0});
        // The colour is set on what `AddMesh` returns for this brick, since the material is shared
        // between bricks.
        AddMesh(brick, mesh, material).color = color;
    };
    // Lowered by its own height of 0.4, so that its top is at 0, where the lowest bricks stand.
    add(plate, glossy, {0, -0.4f, 0}, 0, Color::Hex(0x22B24C));
    const auto twoByTwo = Shapes::Brick(2, 2), twoByFour = Shapes::Brick(2, 4);
    for (const Placed& brick : BRICKS) {
        add(brick.studsZ == 4 ? twoByFour : twoByTwo, brick.alpha < 1 ? clear : glossy, brick.place, brick.turn,
            Color::Hex(brick.color, brick.alpha));
    }
}

}  // namespace KIVO::Boot
