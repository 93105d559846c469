#pragma once

#include "engine/math.h"
#include "engine/scene/component.h"

namespace KIVO::UI {
class Image;
}

namespace KIVO::App {

/// The scan hint: a picture of a device first glides from where it was laid out onto a small loop, then circles
/// that loop for as long as the hint shows, as if it were waved over the catalogue. Positions are canvas units in
/// the picture's parent.
class MoveDeviceAnimation final : public Component {
public:
    Ref<UI::Image> deviceImage;
    /// Marks the point where the approach joins the loop, for whoever lays the hint out (see `DebugOnly`).
    Ref<UI::Image> debugImage;
    float circleAroundDuration = 5;    ///< seconds a lap
    float moveToPositionDuration = 5;  ///< seconds of the approach

    /// The loop: a closed smooth path through these, starting and ending at the first.
    static constexpr Vec2 LOOP_POINTS[] = {{45, 0}, {4, 30}, {-38, 0}, {4, -30}};
    /// Where on a lap the approach joins it.
    static constexpr float JOIN_FRACTION = 0.93f;
    static constexpr int LAPS = 10000;

protected:
    void Start() override;
};

}  // namespace KIVO::App
