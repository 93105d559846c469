/*
 * Polls connectivity in a routine on one runtime object and keeps the verdict that NetworkMonitor
 * hands out. Two flags steer the routine: isActive is the wish, set from outside, and
 * monitorRoutineRunning tells whether a loop exists. Spawn has to come before the checks are
 * switched on, since the routine runs on the object it makes.
 */
#include "app_support/connection_monitor.h"

#include "app_support/device_type_provider.h"
#include "base/log.h"
#include "engine/engine_local.h"
#include "engine/host/host.h"
#include "engine/scene/scene_object.h"
#include "engine/web/web_request.h"

namespace KIVO::App {

ConnectionMonitor::State& ConnectionMonitor::Shared() {
    return EngineLocal<State>();
}

void ConnectionMonitor::Spawn() {
    State& state = Shared();
    if (state.instance) return;
    state.instance = SceneObject::Create("NetworkMonitor (Runtime)").AddComponent<ConnectionMonitor>();
}

void ConnectionMonitor::EnableMonitor(bool on) {
    State& state = Shared();
    if (!on) {
        state.isActive = false;
        return;
    }
    if (state.isActive) return;
    state.isActive = true;
    // After a quick off and on the old loop is still waiting and finds isActive true again, so a
    // second one would double the checks.
    if (state.monitorRoutineRunning) return;
    if (!state.instance) {
        Log::Error("The network monitor is switched on before it is spawned");
        return;
    }
    state.instance->StartRoutine(MonitorRoutine());
}

Routine ConnectionMonitor::MonitorRoutine() {
    while (true) {
        State& state = Shared();
        state.monitorRoutineRunning = true;
        if (!state.isActive) {
            state.monitorRoutineRunning = false;
            co_return;
        }
        bool online = CurrentHost().NetworkReachability() != Reachability::NotReachable;
        // The probe can only overturn the host's "not reachable"; without an address that answer
        // stands.
        if (!online && !state.checkUrl.empty()) {
            auto probe = WebRequest::Get(state.checkUrl);
            probe->SetTimeout(PROBE_TIMEOUT);
            probe->Send();
            co_await probe;
            online = !probe->IsNetworkError() && !probe->IsHttpError();
        }
        State& now = Shared();
        // An unchanged verdict raises nothing, so a first check that finds a connection passes
        // silently.
        if (online != NetworkMonitor::HasNetworkConnection()) {
            NetworkMonitor::SetHasNetworkConnection(online);
            if (online) {
                Log::Info("<color=green>Connection restored.</color>");
                now.OnConnectionRestored.Raise();
            } else {
                Log::Info("<color=red>Connection dropped.</color>");
                now.OnConnectionDropped.Raise();
            }
        }
        co_await Seconds(now.poolingIntervalSec);
    }
}

}  // namespace KIVO::App
