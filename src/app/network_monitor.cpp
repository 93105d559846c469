#include "app/network_monitor.h"

#include "base/log.h"
#include "engine/engine.h"
#include "engine/engine_local.h"
#include "engine/scene/scene_object.h"

namespace KIVO::App {

NetworkMonitor::Shared& NetworkMonitor::State() {
    return EngineLocal<Shared>();
}

void NetworkMonitor::Spawn() {
    if (State().instance) return;
    State().instance = Ref(SceneObject::Create("NetworkMonitor (Runtime)").AddComponent<NetworkMonitor>());
}

void NetworkMonitor::EnableMonitor(bool on) {
    Shared& state = State();
    if (!on) {
        state.isActive = false;
        return;
    }
    if (state.isActive) return;
    state.isActive = true;
    if (!state.monitorRoutineRunning && state.instance) state.instance->StartRoutine(state.instance->Monitor());
}

Routine NetworkMonitor::Monitor() {
    Shared& state = State();
    while (true) {
        state.monitorRoutineRunning = true;
        if (!state.isActive) break;
        const bool online = Engine::Current().GetHost().NetworkReachability() != Reachability::NotReachable;
        if (online != state.hasNetworkConnection) {
            state.hasNetworkConnection = online;
            Log::Info(online ? "The connection is back" : "The connection dropped");
            if (online) {
                state.onConnectionRestored.Raise();
            } else {
                state.onConnectionDropped.Raise();
            }
        }
        co_await Seconds(POOLING_INTERVAL_SEC);
    }
    state.monitorRoutineRunning = false;
}

}  // namespace KIVO::App
