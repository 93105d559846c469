/*
 * Runs a routine up to its first wait as soon as it is started, then resumes it from one of two
 * passes, one of them for waits on the end of the frame. Stopping only marks the task, and both
 * passes skip marked tasks. DropEnded later takes them off the list, along with tasks whose owner
 * is gone, but leaves a running task in place.
 */
#include "engine/scene/routine_scheduler.h"

#include <algorithm>

#include "base/log.h"
#include "engine/frame.h"

namespace KIVO {

using Detail::RoutineTask;

namespace {

bool MayGoOn(const RoutineTask& task) {
    return !task.ended && !task.running && task.owner.IsAlive();
}

}  // namespace

RoutineScheduler& RoutineScheduler::Current() {
    return EngineLocal<RoutineScheduler>();
}

RoutineHandle RoutineScheduler::Start(Routine routine, Owner owner, const SceneObject* object) {
    const auto task = std::make_shared<RoutineTask>();
    routine._handle.promise().task = task.get();
    // The handle moves out of the routine, so the task alone holds it from here on.
    task->root = task->innermost = std::exchange(routine._handle, {});
    task->owner = std::move(owner);
    task->object = object;
    _tasks.push_back(task);
    if (MayGoOn(*task)) Resume(*task);

    RoutineHandle handle;
    handle._task = task;
    return handle;
}

void RoutineScheduler::Resume(RoutineTask& task) {
    task.running = true;
    task.condition = nullptr;
    // A routine that returns hands over to its awaiter, until one waits or the outermost has returned.
    for (auto routine = Routine::Handle::from_address(task.innermost.address());;) {
        routine.resume();
        if (!routine.done()) break;
        if (!routine.promise().awaiter) {
            if (routine.promise().error) Log::Exception(routine.promise().error);
            task.ended = true;
        }
        // The routine that just returned may have stopped its own task or destroyed the owner, and
        // then its awaiter must not run.
        if (task.ended || !task.owner.IsAlive()) break;
        routine = routine.promise().awaiter;
    }
    task.running = false;
}

void RoutineScheduler::StopOn(const SceneObject& object) {
    for (const auto& task : _tasks) task->ended |= task->object == &object;
}

void RoutineScheduler::StopOwnedBy(const Owner& owner) {
    for (const auto& task : _tasks) task->ended |= task->owner == owner;
}

void RoutineScheduler::StopAll() {
    for (const auto& task : _tasks) task->ended = true;
    DropEnded();
}

void RoutineScheduler::ResumeDue() {
    const int64_t frame = Time().frameCount;
    // Walks a copy, since a resumed routine may start others, which appends to the list.
    for (const auto& task : std::vector(_tasks)) {
        // A wait stamped with this frame is passed over: one begun in frame 7 is first looked at
        // in frame 8.
        if (!MayGoOn(*task) || task->wait == RoutineTask::Wait::EndOfFrame || task->waitingSince == frame) continue;
        try {
            if (task->wait == RoutineTask::Wait::Condition && !task->condition()) continue;
        } catch (...) {
            Log::Exception(std::current_exception());
            task->ended = true;
        }
        if (MayGoOn(*task)) Resume(*task);
    }
}

void RoutineScheduler::ResumeAtEndOfFrame() {
    std::vector<std::shared_ptr<RoutineTask>> due;
    // Gathered before any is resumed, so a routine that waits for the end of the frame again is
    // not resumed twice in one pass.
    std::ranges::copy_if(_tasks, std::back_inserter(due),
                         [](const auto& task) { return task->wait == RoutineTask::Wait::EndOfFrame; });
    for (const auto& task : due) {
        if (MayGoOn(*task)) Resume(*task);
    }
}

void RoutineScheduler::DropEnded() {
    // They are freed once the list is whole again, since the destructors of their locals may start or stop routines.
    std::vector<std::shared_ptr<RoutineTask>> dropped;
    std::erase_if(_tasks, [&](const auto& task) {
        // MayGoOn is also false for a running task, whose frame is still in use, so that case is
        // tested first.
        if (task->running || MayGoOn(*task)) return false;
        dropped.push_back(task);
        return true;
    });
}

}  // namespace KIVO
