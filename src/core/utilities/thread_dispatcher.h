#pragma once

#include <functional>

#include "engine/scene/component.h"

namespace KIVO::Core::Utilities {

/// The one place where other threads hand work to the main thread. The scene holds one; without it queued actions
/// never run. The queue belongs to the process, not to an engine, since any thread may reach it at any time.
class ThreadDispatcher final : public Component {
public:
    /// Safe on any thread. The action runs in the next frame's drain, in the order in which threads took the lock.
    static void RunOnMainThread(std::function<void()> action);
    /// Runs the action on a thread of its own; nothing waits for it.
    static void RunAsync(std::function<void()> action);

    /// Runs the queue. The lock is held meanwhile, so an action that queues another gets it run in the same pass and
    /// another thread that queues waits for the drain to end. An action that throws is dropped with those before it;
    /// the rest wait for the next frame and the exception goes on to the engine, which logs it.
    static void Drain();

protected:
    void Update() override { Drain(); }
};

}  // namespace KIVO::Core::Utilities
