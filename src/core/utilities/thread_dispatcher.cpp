/*
 * Keeps one process-wide list of actions behind a lock: any thread appends to it, and the scene's
 * component empties it once per update.
 */
#include "core/utilities/thread_dispatcher.h"

#include <mutex>
#include <thread>
#include <vector>

namespace KIVO::Core::Utilities {
namespace {

struct Queue {
    // Recursive because an action run by `Drain`, which holds the lock, may call `RunOnMainThread`
    // on the same thread; a plain mutex would deadlock there.
    std::recursive_mutex lock;
    std::vector<std::function<void()>> actions;
};

Queue& TheQueue() {
    static Queue* const queue = [] {
        auto* made = new Queue;  // never destroyed: threads may still queue while the process ends
        made->actions.reserve(8);
        return made;
    }();
    return *queue;
}

}  // namespace

void ThreadDispatcher::RunOnMainThread(std::function<void()> action) {
    Queue& queue = TheQueue();
    const std::lock_guard hold(queue.lock);
    queue.actions.push_back(std::move(action));
}

void ThreadDispatcher::RunAsync(std::function<void()> action) {
    std::thread(std::move(action)).detach();
}

void ThreadDispatcher::Drain() {
    Queue& queue = TheQueue();
    const std::lock_guard hold(queue.lock);
    size_t index = 0;
    try {
        for (; index < queue.actions.size(); ++index) {
            const auto action = queue.actions[index];  // the action may queue another, which moves the list
            action();
        }
    } catch (...) {
        // The action that threw is removed too, hence the + 1: a throw at index 2 erases entries
        // 0, 1 and 2.
        queue.actions.erase(queue.actions.begin(), queue.actions.begin() + static_cast<ptrdiff_t>(index) + 1);
        throw;
    }
    queue.actions.clear();
}

}  // namespace KIVO::Core::Utilities
