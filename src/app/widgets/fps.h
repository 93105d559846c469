#pragma once

#include "engine/scene/component.h"

namespace KIVO::UI {
class Label;
}

namespace KIVO::App {

/// Counts frames and shows their rate, "FPS: 58", every `measurePeriod`. Times are seconds of real time since the
/// engine started, so a slowed clock does not slow the count.
class FPS final : public Component {
public:
    Ref<UI::Label> fpsText;
    int currentFPS = 0;
    int fpsAccumulator = 0;  ///< frames since the last measure
    float measurePeriod = 0.5f;
    double previousMeasureTime = 0, nextMeasureTime = 0;

protected:
    void Awake() override;
    void Update() override;
};

}  // namespace KIVO::App
