#pragma once

#include <string>

#include "base/event.h"
#include "engine/routine.h"
#include "engine/scene/component.h"

namespace KIVO::App {

/// Decides the app's connectivity verdict (`NetworkMonitor::HasNetworkConnection`) every few seconds, by a routine on
/// a small object made at run time, and raises an event when it changes. All state is the running engine's and starts
/// afresh with the next one. Main thread only.
class ConnectionMonitor final : public Component {
public:
    struct State {
        Ref<ConnectionMonitor> instance;
        bool isActive = false;
        bool monitorRoutineRunning = false;
        Event<> OnConnectionDropped;   ///< raised only when the verdict turns false
        Event<> OnConnectionRestored;  ///< raised only when the verdict turns true
        float poolingIntervalSec = 3;  ///< seconds between checks
        std::string checkUrl;          ///< a page that answers whenever the internet does; a setting
    };
    static State& Shared();

    /// Makes the object "NetworkMonitor (Runtime)" once.
    static void Spawn();
    /// On starts the checks (after `Spawn`); off ends them at the start of the next pass.
    static void EnableMonitor(bool on);
    static void SetCheckUrl(std::string serviceAddress) { Shared().checkUrl = std::move(serviceAddress); }

    /// Seconds a probe may take before it counts as offline.
    static constexpr float PROBE_TIMEOUT = 10;

private:
    static Routine MonitorRoutine();
};

}  // namespace KIVO::App
