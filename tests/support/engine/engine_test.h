#pragma once

#include <chrono>
#include <functional>
#include <optional>

#include <gmock/gmock.h>

#include "base/log.h"
#include "engine/engine.h"
#include "engine/host/test_host.h"
#include "support/process/temp_folder.h"

namespace KIVO::Testing {

inline constexpr float FRAME_SECONDS = 1.0f / 60;

/// A running engine on the test host, with an empty data folder. An exception that the engine had to log fails the
/// test; one that is meant is checked and taken out with `log.Clear()`.
class EngineTest : public testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    void Step(int frames = 1);
    /// Steps through this much of the engine's time, at once.
    void StepFor(float seconds);
    /// Steps until the condition holds. For work on other threads or on the network: `patience` is real time, and
    /// the engine's clock runs at most some ten times faster than that.
    [[nodiscard]] bool StepUntil(const std::function<bool()>& condition,
                                 std::chrono::seconds patience = std::chrono::seconds(60));
    /// Ends the engine and starts another on the same host and data folder.
    void RestartEngine();

    LogCapture log;
    TempFolder dataFolder;
    TestHost host;
    std::optional<Engine> engine;
};

}  // namespace KIVO::Testing
