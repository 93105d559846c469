#include "app/building_model.h"

#include <random>

#include "engine/frame.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shapes.h"
#include "engine/scene/scene_object.h"

namespace KIVO::App {
namespace {

constexpr uint32_t PALETTE[] = {0xE3242B, 0x1E6FE0, 0xFFC800, 0xFF7A1A, 0xF5F5F5, 0x2DBE6C, 0x8E44D8, 0x40C8FF};
constexpr float BRICK_HEIGHT = 1.2f;

struct Planned {
    int studsX, studsZ;
    Vec3 place;
    uint32_t color;
};

/// A little building on a plate: walls of bricks that get narrower as they rise, and a top in a bright colour.
std::vector<Planned> PlanModel(int productNumber) {
    std::mt19937 random(static_cast<uint32_t>(productNumber));
    const auto pick = [&](int count) { return static_cast<int>(random() % static_cast<uint32_t>(count)); };
    const uint32_t wall = PALETTE[pick(8)], trim = PALETTE[pick(8)], top = PALETTE[pick(8)];
    std::vector<Planned> plan;
    const int layers = 3 + pick(3);
    for (int layer = 0; layer < layers; ++layer) {
        const float y = 0.4f + layer * BRICK_HEIGHT;
        const float half = layer + 1 == layers ? 1 : 2;  // the top layer is narrower
        const uint32_t color = layer % 2 == 0 ? wall : trim;
        if (half == 2) {
            // Four 2x4 bricks round a square like the blades of a pinwheel, turning the other way each layer so
            // that the joints of one layer lie on whole bricks of the next.
            const float m = layer % 2 == 0 ? 1.f : -1.f;
            plan.push_back({2, 4, {-2, y, -m}, color});
            plan.push_back({2, 4, {2, y, m}, color});
            plan.push_back({4, 2, {m, y, -2}, color});
            plan.push_back({4, 2, {-m, y, 2}, color});
        } else {
            plan.push_back({2, 2, {0, y, 0}, top});
        }
    }
    return plan;
}

}  // namespace

void BuildingModel::Clear() {
    Destroy(_turntable);
    _turntable = nullptr;
    _bricks.clear();
    _product = 0;
    _placed = 0;
}

void BuildingModel::Play(int productNumber) {
    Clear();
    _product = productNumber;
    _time = 0;
    SceneObject& turntable = Object().CreateChild("Model " + std::to_string(productNumber));
    _turntable = Ref(turntable);
    const auto glossy = Material::Glossy();
    SceneObject& plate = turntable.CreateChild("Plate");
    AddMesh(plate, Shapes::Brick(6, 6, 0.4f), glossy).color = Color::Hex(0x2DBE6C);
    for (const Planned& planned : PlanModel(productNumber)) {
        SceneObject& brick = turntable.CreateChild("Brick");
        AddMesh(brick, Shapes::Brick(planned.studsX, planned.studsZ), glossy).color = Color::Hex(planned.color);
        brick.GetTransform().SetLocalPosition(planned.place + Vec3(0, DROP_HEIGHT, 0));
        brick.SetActive(false);
        _bricks.push_back({Ref(brick), planned.place});
    }
}

void BuildingModel::Update() {
    if (!_turntable) return;
    _time += Time().deltaTime;
    Transform& turntable = _turntable->GetTransform();
    if (IsBuilt()) {
        turntable.SetLocalRotation(AngleAxis(20 * Time().deltaTime, VEC_UP) * turntable.LocalRotation());
        return;
    }
    // Each brick falls for one step's time, easing into its place, while the next waits its turn.
    _placed = 0;
    for (size_t index = 0; index < _bricks.size(); ++index) {
        const float start = static_cast<float>(index) * SECONDS_PER_BRICK;
        const float fall = std::clamp((_time - start) / SECONDS_PER_BRICK, 0.f, 1.f);
        Brick& brick = _bricks[index];
        if (!brick.object) continue;
        brick.object->SetActive(_time >= start);
        const float eased = 1 - (1 - fall) * (1 - fall);
        brick.object->GetTransform().SetLocalPosition(brick.place + Vec3(0, DROP_HEIGHT * (1 - eased), 0));
        if (fall >= 1) ++_placed;
    }
}

}  // namespace KIVO::App
