#pragma once

#include <vector>

#include "engine/math.h"
#include "engine/scene/component.h"

namespace KIVO::App {

/// The placeholder theme's packaged building animation: a product's bricks drop onto the page one after another
/// until the model stands, then it turns slowly. Each product number gives its own colours and shape. The model is
/// some 6 scene units across, on a page 21 wide.
class BuildingModel final : public Component {
public:
    static constexpr float SECONDS_PER_BRICK = 0.22f;
    static constexpr float DROP_HEIGHT = 6;  ///< scene units above its place that a brick falls from

    /// Throws away the model shown and starts building this product's.
    void Play(int productNumber);
    void Clear();
    int ProductNumber() const { return _product; }
    /// Bricks placed so far, and in all.
    int Placed() const { return _placed; }
    int BrickCount() const { return static_cast<int>(_bricks.size()); }
    bool IsBuilt() const { return _product > 0 && _placed == BrickCount(); }

protected:
    void Update() override;

private:
    struct Brick {
        Ref<SceneObject> object;
        Vec3 place;
    };
    std::vector<Brick> _bricks;
    Ref<SceneObject> _turntable;
    int _product = 0, _placed = 0;
    float _time = 0;
};

}  // namespace KIVO::App
