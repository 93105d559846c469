#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/engine_local.h"
#include "engine/host/host.h"

namespace KIVO {

struct EngineOptions {
    std::filesystem::path dataFolder;  ///< persistent data; made when missing
};

/// What the app asks of the loop that steps the engine.
struct FrameRateSettings {
    int targetFrameRate = 60;
    bool verticalSync = true;
    int qualityLevel = 1;  ///< 0 is the lowest
};

/// Owns the scene, the clock and every `EngineLocal`. One exists at a time.
class Engine {
public:
    /// `host` must outlive the engine.
    Engine(Host& host, EngineOptions options);
    /// Gives the quit notice, destroys the scene, then ends the engine's locals.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Throws when no engine is running.
    static Engine& Current();
    static bool IsRunning();

    /// Runs one frame that lasts `seconds`.
    void Step(float seconds);

    /// Asks the loop that steps the engine to end.
    void Quit() { _quitRequested = true; }
    bool QuitRequested() const { return _quitRequested; }

    Host& GetHost() const { return _host; }
    const std::filesystem::path& DataFolder() const { return _options.dataFolder; }

    FrameRateSettings frameRate;

private:
    friend void* Detail::FindEngineLocal(size_t);
    friend void* Detail::AddEngineLocal(size_t, std::shared_ptr<void>);

    void TakeHostEvents();

    Host& _host;
    EngineOptions _options;
    bool _quitRequested = false;
    std::vector<void*> _localsBySlot;
    std::vector<std::pair<size_t, std::shared_ptr<void>>> _locals;  ///< in the order made
};

}  // namespace KIVO
