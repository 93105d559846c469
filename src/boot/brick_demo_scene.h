#pragma once

#include "engine/scene/component.h"

namespace KIVO::Boot {

/// Turns its object about the vertical axis. A tap anywhere stops or starts it, and says so in the log.
class Turntable final : public Component {
public:
    float degreesPerSecond = 30;
    bool turning = true;

private:
    void Update() override;
};

/// Lit toy bricks, opaque and clear, on a plate that turns.
void BuildBrickDemoScene();

}  // namespace KIVO::Boot
