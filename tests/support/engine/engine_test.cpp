/*
 * Owns the engine's life in a test and advances it in fixed frames, either counted or until a
 * condition holds.
 */
#include "support/engine/engine_test.h"

#include <cmath>
#include <thread>

namespace KIVO::Testing {

EngineTest::EngineTest() {
    RestartEngine();
}

EngineTest::~EngineTest() {
    // The engine ends before the log is read, so exceptions logged while it shuts down count too.
    engine.reset();
    for (const std::string& line : log.Texts(LogLevel::Error)) {
        if (line.starts_with(Log::EXCEPTION_PREFIX)) ADD_FAILURE() << line;
    }
}

void EngineTest::Step(int frames) {
    while (frames-- > 0) engine->Step(FRAME_SECONDS);
}

void EngineTest::StepFor(float seconds) {
    // Rounds to whole frames: 0.5 seconds gives 30, even if the division lands just below.
    Step(static_cast<int>(std::lround(seconds / FRAME_SECONDS)));
}

bool EngineTest::StepUntil(const std::function<bool()>& condition, std::chrono::seconds patience) {
    using std::chrono::steady_clock;
    const auto deadline = steady_clock::now() + patience;
    while (!condition()) {
        const auto now = steady_clock::now();
        if (now > deadline) return false;
        Step();
        std::this_thread::sleep_until(now + std::chrono::microseconds(1500));
    }
    return true;
}

void EngineTest::RestartEngine() {
    engine.reset();
    engine.emplace(host, EngineOptions{dataFolder.Path()});
}

}  // namespace KIVO::Testing
