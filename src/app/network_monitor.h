#pragma once

#include "base/event.h"
#include "engine/routine.h"
#include "engine/scene/component.h"

namespace KIVO::App {

/// The app's view of connectivity: one flag and two events raised only when the verdict changes, decided every
/// `POOLING_INTERVAL_SEC` seconds from the device's reachability. Its state belongs to the running engine.
class NetworkMonitor final : public Component {
public:
    static constexpr float POOLING_INTERVAL_SEC = 3;

    struct State {
        Ref<NetworkMonitor> instance;
        bool isActive = false, monitorRoutineRunning = false;
        bool hasNetworkConnection = true;
        Event<> OnConnectionDropped, OnConnectionRestored;
    };
    static State& Shared();

    /// Makes the monitor's object, "NetworkMonitor (Runtime)", when there is none.
    static void Spawn();
    /// On: starts the checks (after `Spawn`). Off: they end at the start of their next pass.
    static void EnableMonitor(bool on);
    static bool HasNetworkConnection() { return Shared().hasNetworkConnection; }

private:
    Routine Monitor();
};

}  // namespace KIVO::App
