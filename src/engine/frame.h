#pragma once

#include <cstdint>

#include "base/event.h"
#include "engine/engine_local.h"

namespace KIVO {

/// Where the engine's services take part in a frame, in the order of the frame. What a handler throws is logged.
struct FrameEvents {
    Event<> publish;     ///< after the host's input: hand over finished transfers, loads and tracking results
    Event<> uiInput;     ///< after the components' `Start`, before their `Update`
    Event<> tween;       ///< after the routines whose wait is over
    Event<> animate;     ///< after the tweens
    Event<> layout;      ///< before rendering, also without a renderer
    Event<> render;      ///< before the routines that wait for the end of the frame
    Event<> frameEnded;  ///< after deferred destruction

    Event<bool> paused;  ///< after the components have been told
    Event<> lowMemory;
    Event<> quitting;  ///< once, after the components have been told and before the scene is destroyed
};

inline FrameEvents& Frame() {
    return EngineLocal<FrameEvents>();
}

/// The frame clock, in seconds. It advances by what `Engine::Step` is given and by nothing else.
struct Clock {
    double time = 0;  ///< scaled by `timeScale`
    double unscaledTime = 0;
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float timeScale = 1;
    int64_t frameCount = 0;
};

inline Clock& Time() {
    return EngineLocal<Clock>();
}

}  // namespace KIVO
