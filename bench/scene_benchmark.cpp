#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include "benchmarks.h"
#include "engine/engine.h"
#include "engine/host/test_host.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"

namespace KIVO::Bench {
namespace {

constexpr int SMALL_SCENE = 500;
constexpr int LARGE_SCENE = 5000;
constexpr int FRAMES = 600;
constexpr float FRAME_SECONDS = 1.0f / 60;
constexpr float FALL_SECONDS = 2 * FRAMES * FRAME_SECONDS;  // every tween runs in every frame
constexpr float FALL_HEIGHT = 30;
constexpr Ease FALL_EASE = Ease::OutCubic;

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
    const std::vector<Transform*>& bricks = model.GetTransform().Children();
    return MillisecondsPerFrame(matrices, [&](int) {
        engine.Step(FRAME_SECONDS);
        for (size_t i = 0; i < bricks.size(); ++i) matrices[i] = bricks[i]->LocalToWorld();
    });
}

double MeasureBareLoop(std::vector<Mat4>& matrices) {
    const Mat4 model = ComposeMatrix(Vec3(0), TurnOf(30), Vec3(1));
    std::vector<std::pair<Vec3, Quat>> bricks;
    for (int i = 0; i < std::ssize(matrices); ++i) bricks.emplace_back(PlaceOf(i), TurnOf(i));
    return MillisecondsPerFrame(matrices, [&](int number) {
        const float progress = static_cast<float>(number) * FRAME_SECONDS / FALL_SECONDS;
        for (size_t i = 0; i < bricks.size(); ++i) {
            auto [position, rotation] = bricks[i];
            position.y *= 1 - Eased(FALL_EASE, progress);
            matrices[i] = model * ComposeMatrix(position, rotation, Vec3(1));
        }
    });
}

void Run() {
    std::vector<Mat4> few(SMALL_SCENE), many(LARGE_SCENE), expected(LARGE_SCENE);
    const double small = MeasureEngine(few);
    const double large = MeasureEngine(many);
    const double bare = MeasureBareLoop(expected);
    if (glm::distance(many.back()[3], expected.back()[3]) > 1e-2f) {
        throw std::logic_error("The scene and the bare loop did not compute the same matrices");
    }
    fmt::print(R"({{"frame_ms_500":{:.4f},"frame_ms_5000":{:.4f},"bare_loop_ms_5000":{:.4f},)"
               R"("growth":{:.2f},"vs_bare_loop":{:.2f}}})"
               "\n",
               small, large, bare, large / small, large / bare);
}

}  // namespace

void AddSceneBenchmark(CLI::App& app) {
    app.add_subcommand("scene", "The cost of a frame in which every object is moved by its own tween")->callback(Run);
}

}  // namespace KIVO::Bench
