/*
 * Polls the host's reachability in one routine and turns changes into events. Spawn makes the
 * component that runs the routine, so it must come before EnableMonitor; the flags live in a state
 * shared per engine.
 */
#include "app/network_monitor.h"

#include "base/log.h"
#include "engine/engine.h"
#include "engine/engine_local.h"
#include "engine/scene/scene_object.h"

namespace KIVO::App {

NetworkMonitor::State& NetworkMonitor::Shared() {
    return EngineLocal<State>();
}

void NetworkMonitor::Spawn() {
    if (Shared().instance) return;
    Shared().instance = Ref(SceneObject::Create("NetworkMonitor (Runtime)").AddComponent<NetworkMonitor>());
}

void NetworkMonitor::EnableMonitor(bool on) {
    State& state = Shared();
    if (!on) {
        state.isActive = false;
        return;
    }
    if (state.isActive) return;
    state.isActive = true;
    // Switching off and on again within one interval finds the old routine still waiting. It sees
    // isActive set and carries on, so no second one is started.
    if (!state.monitorRoutineRunning && state.instance) state.instance->StartRoutine(state.instance->Monitor());
}

Routine NetworkMonitor::Monitor() {
    State& state = Shared();
    while (true) {
        state.monitorRoutineRunning = true;
        if (!state.isActive) break;
        const bool online = Engine::Current().GetHost().NetworkReachability() != Reachability::NotReachable;
        if (online != state.hasNetworkConnection) {
            // Stored before the event, so handlers that ask HasNetworkConnection get the new
            // answer.
            state.hasNetworkConnection = online;
            Log::Info(online ? "The connection is back" : "The connection dropped");
            if (online) {
                state.OnConnectionRestored.Raise();
            } else {
                state.OnConnectionDropped.Raise();
            }
        }
        co_await Seconds(POOLING_INTERVAL_SEC);
    }
    state.monitorRoutineRunning = false;
}

}  // namespace KIVO::App
