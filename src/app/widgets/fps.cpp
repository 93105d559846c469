/*
 * Counts frames in Update and, once a period is over, divides them by the time that really passed.
 */
#include "app/widgets/fps.h"

#include "engine/frame.h"
#include "engine/ui/label.h"

namespace KIVO::App {

void FPS::Awake() {
    previousMeasureTime = Time().unscaledTime;
    nextMeasureTime = previousMeasureTime + measurePeriod;
}

void FPS::Update() {
    ++fpsAccumulator;
    const double now = Time().unscaledTime;
    if (now < nextMeasureTime || now <= previousMeasureTime) return;  // no time has passed: no rate
    // With 29 frames in 0.5 seconds this gives 58; the cast drops any fraction.
    currentFPS = static_cast<int>(fpsAccumulator / (now - previousMeasureTime));
    if (fpsText) fpsText->SetText("FPS: " + std::to_string(currentFPS));
    fpsAccumulator = 0;
    previousMeasureTime = now;
    nextMeasureTime = now + measurePeriod;
}

}  // namespace KIVO::App
