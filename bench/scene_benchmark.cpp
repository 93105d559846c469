/*
 * Measures what a frame costs when every object falls under its own tween. The engine's scene is
 * timed at two sizes, then a plain loop does the same arithmetic without a scene, and at last the
 * large scene is drawn offscreen. Scene and loop take their places, turns and easing from the same
 * helpers and constants, so their matrices can be compared, and Run throws if the last ones
 * disagree. The result is one line of JSON with the times and their ratios.
 */
#include <chrono>

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "benchmarks.h"
#include "engine/engine.h"
#include "engine/host/test_host.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/offscreen_surface.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"

namespace KIVO::Bench {
namespace {

constexpr int SMALL_SCENE = 500;
constexpr int LARGE_SCENE = 5000;
constexpr int FRAMES = 600;
constexpr float FRAME_SECONDS = 1.0f / 60;
// 2 * 600 / 60 gives 20 seconds, of which the timed frames cover 10, so the last of them still
// finds its tweens half way.
constexpr float FALL_SECONDS = 2 * FRAMES * FRAME_SECONDS;  // every tween runs in every frame
constexpr float FALL_HEIGHT = 30;
constexpr Ease FALL_EASE = Ease::OutCubic;

// A grid of 70 columns, filled row by row with integer division: index 75 lands at x = 75 % 70 -
// 35 = -30 and z = 75 / 70 - 35 = -34.
Vec3 PlaceOf(int index) {
    return {index % 70 - 35, FALL_HEIGHT, index / 70 - 35};
}

Quat TurnOf(int index) {
    return AngleAxis(static_cast<float>(index), VEC_UP);
}

/// The median processor time of a frame that leaves a world matrix for each object in `matrices`.
template <class Frame>
double MillisecondsPerFrame(std::vector<Mat4>& matrices, Frame frame) {
    std::vector<double> times;
    // Counting starts at 1 because the engine steps before its matrices are read: frame n shows
    // the scene at n * FRAME_SECONDS, and the bare loop computes its progress from the same
    // number.
    for (int number = 1; number <= FRAMES; ++number) {
        const double start = ThreadMilliseconds();
        frame(number);
        asm volatile("" : : "r"(matrices.data()) : "memory");  // the matrices count as read
        times.push_back(ThreadMilliseconds() - start);
    }
    return Median(times);
}

double MeasureEngine(std::vector<Mat4>& matrices) {
    TestHost host;
    Engine engine(host, {});
    SceneObject& model = SceneObject::Create("Model");
    model.GetTransform().SetLocalRotation(TurnOf(30));
    for (int i = 0; i < std::ssize(matrices); ++i) {
        Transform& brick = model.CreateChild("Brick").GetTransform();
        brick.SetLocalPosition(PlaceOf(i));
        brick.SetLocalRotation(TurnOf(i));
        Tweens::LocalMove(brick, Tweens::Y, 0, FALL_SECONDS).SetEase(FALL_EASE);
    }
    // Child i is the brick placed with index i, so matrices[i] stands for the same object here and
    // in the bare loop.
    const std::vector<Transform*>& bricks = model.GetTransform().Children();
    return MillisecondsPerFrame(matrices, [&](int) {
        engine.Step(FRAME_SECONDS);
        // Reading the matrices belongs to the timed frame, so work that a transform may put off
        // until it is asked is counted too.
        for (size_t i = 0; i < bricks.size(); ++i) matrices[i] = bricks[i]->LocalToWorld();
    });
}

double MeasureBareLoop(std::vector<Mat4>& matrices) {
    // The model does not move, so its matrix is composed once, outside the timed frames.
    const Mat4 model = ComposeMatrix(Vec3(0), TurnOf(30), Vec3(1));
    std::vector<std::pair<Vec3, Quat>> bricks;
    for (int i = 0; i < std::ssize(matrices); ++i) bricks.emplace_back(PlaceOf(i), TurnOf(i));
    return MillisecondsPerFrame(matrices, [&](int number) {
        const float progress = static_cast<float>(number) * FRAME_SECONDS / FALL_SECONDS;
        for (size_t i = 0; i < bricks.size(); ++i) {
            // The binding is a copy: the stored start height stays 30, and each frame eases from
            // there instead of from the frame before.
            auto [position, rotation] = bricks[i];
            // The tween runs from 30 down to 0, so the height left is 30 * (1 - eased). At
            // progress 0.5 the cubic ease gives 0.875, which leaves 3.75.
            position.y *= 1 - Eased(FALL_EASE, progress);
            matrices[i] = model * ComposeMatrix(position, rotation, Vec3(1));
        }
    });
}

constexpr int MESHES = 20;
constexpr int DRAWN_FRAMES = 120;

struct DrawingResult {
    double frameMilliseconds = 0;
    int drawCalls = 0;
};

/// The same falling scene, every object drawn with one of 20 meshes and its own colour, on the software renderer
/// where there is no graphics card. Wall time, since the renderer works on threads of its own.
DrawingResult MeasureDrawing() {
    OffscreenSurface surface;
    TestHost host;
    Engine engine(host, {});
    Renderer renderer(surface);
    Camera& camera = SceneObject::Create("Camera").AddComponent<Camera>();
    camera.GetTransform().SetPosition({0, 55, -75});
    camera.GetTransform().LookAt({0, 5, 0});
    camera.backgroundColor = Color::Hex(0xDDEEFF);

    std::vector<std::shared_ptr<Mesh>> meshes;
    // Four widths times five depths make the 20 boxes differ in size; i = 6 gives 3 by 0.4 by 2.
    for (int i = 0; i < MESHES; ++i) meshes.push_back(Mesh::Box({1 + i % 4, 0.4f + 0.4f * float(i % 3), 1 + i / 4}));
    const auto material = Material::Glossy();
    SceneObject& model = SceneObject::Create("Model");
    model.GetTransform().SetLocalRotation(TurnOf(30));
    for (int i = 0; i < LARGE_SCENE; ++i) {
        SceneObject& brick = model.CreateChild("Brick");
        brick.GetTransform().SetLocalPosition(PlaceOf(i));
        brick.GetTransform().SetLocalRotation(TurnOf(i));
        // The remainders by 7, 5 and 3 repeat together after 105 bricks, so there are 105 colours
        // over one shared material.
        AddMesh(brick, meshes[i % MESHES], material).color = Color::From(Vec4(Vec3(i % 7, i % 5, i % 3) / 6.0f, 1));
        Tweens::LocalMove(brick.GetTransform(), Tweens::Y, 0, FALL_SECONDS).SetEase(FALL_EASE);
    }
    std::vector<double> times;
    for (int frame = 0; frame < DRAWN_FRAMES; ++frame) {
        const auto start = std::chrono::steady_clock::now();
        engine.Step(FRAME_SECONDS);
        renderer.ReadPixels();  // waits for the frame to be finished
        times.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    return {Median(times), renderer.LastFrame().drawCalls};
}

void Run() {
    std::vector<Mat4> few(SMALL_SCENE), many(LARGE_SCENE), expected(LARGE_SCENE);
    const double small = MeasureEngine(few);
    const double large = MeasureEngine(many);
    const double bare = MeasureBareLoop(expected);
    // Column 3 of a matrix is its translation. The engine reaches the last frame in 600 separate
    // time steps while the loop multiplies once, so the places are compared with a tolerance and
    // not for equality.
    if (glm::distance(many.back()[3], expected.back()[3]) > 1e-2f) {
        throw std::logic_error("The scene and the bare loop did not compute the same matrices");
    }
    const DrawingResult drawing = MeasureDrawing();
    // A growth near 10 means that the cost rises in proportion to the objects, since the large
    // scene has ten times as many.
    fmt::print(R"({{"frame_ms_500":{:.4f},"frame_ms_5000":{:.4f},"bare_loop_ms_5000":{:.4f},)"
               R"("growth":{:.2f},"vs_bare_loop":{:.2f},"drawn_frame_ms_5000":{:.2f},"draw_calls":{}}})"
               "\n",
               small, large, bare, large / small, large / bare, drawing.frameMilliseconds, drawing.drawCalls);
}

}  // namespace

void AddSceneBenchmark(CLI::App& app) {
    app.add_subcommand("scene", "The cost of a frame in which every object is moved by its own tween")->callback(Run);
}

}  // namespace KIVO::Bench
