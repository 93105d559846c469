/*
 * Suspends and resumes coroutines on behalf of the scheduler. A routine and those it awaits share
 * one RoutineTask; each wait stores there which coroutine paused and what it waits for. A stopped
 * task stays suspended at its next await until its frames are destroyed.
 */
#include "engine/routine.h"

#include "engine/frame.h"
#include "engine/scene/routine_scheduler.h"

namespace KIVO {

using Detail::RoutineTask;

namespace {

/// Frame times are single precision: without this, thirty sixtieths of a second could fall short of half a second.
constexpr double TIME_TOLERANCE = 1e-6;

bool IsStopped(const RoutineTask& task) {
    return task.ended || !task.owner.IsAlive();
}

// The end is fixed when the wait is made: at time 2, half a second ends at 2.499999. The final
// false makes even zero seconds pause.
RoutineWait ForSeconds(double Clock::* reading, float seconds) {
    const double end = Time().*reading + seconds - TIME_TOLERANCE;
    return {RoutineTask::Wait::Condition, [=] { return Time().*reading >= end; }, false};
}

}  // namespace

// Destroying the root is enough: an awaited Routine lives in its awaiter's frame and destroys its
// own handle.
RoutineTask::~RoutineTask() {
    condition = nullptr;
    if (root) root.destroy();
}

// Runs the inner routine up to its first wait. False lets the awaiter go straight on, which
// happens only if the inner one has finished and the task was not stopped meanwhile.
bool Routine::await_suspend(Handle awaiter) {
    RoutineTask& task = *awaiter.promise().task;
    if (IsStopped(task)) return true;
    _handle.promise().task = &task;
    _handle.promise().awaiter = awaiter;
    _handle.resume();
    return !_handle.done() || IsStopped(task);
}

void Routine::await_resume() const {
    if (_handle.promise().error) std::rethrow_exception(_handle.promise().error);
}

bool RoutineWait::await_suspend(Routine::Handle routine) {
    RoutineTask& task = *routine.promise().task;
    // A stopped routine must pause even if its condition holds, or it would run on past this wait.
    if (_passesWhenTrue && !IsStopped(task) && _condition()) return false;
    task.innermost = routine;
    task.wait = _wait;
    task.condition = std::move(_condition);
    task.waitingSince = Time().frameCount;
    return true;
}

RoutineWait NextFrame() {
    return {RoutineTask::Wait::Frame, nullptr, false};
}

RoutineWait EndOfFrame() {
    return {RoutineTask::Wait::EndOfFrame, nullptr, false};
}

RoutineWait Seconds(float seconds) {
    return ForSeconds(&Clock::time, seconds);
}

RoutineWait UnscaledSeconds(float seconds) {
    return ForSeconds(&Clock::unscaledTime, seconds);
}

RoutineWait Until(std::function<bool()> condition) {
    return {RoutineTask::Wait::Condition, std::move(condition), true};
}

bool RoutineHandle::IsRunning() const {
    const auto task = _task.lock();
    return task && !IsStopped(*task);
}

// Only sets a mark, so a routine can stop itself without destroying the frame it is running in.
void RoutineHandle::Stop() {
    if (const auto task = _task.lock()) task->ended = true;
}

RoutineHandle StartRoutine(Owner owner, Routine routine) {
    // The null object ties the routine to its owner alone.
    return RoutineScheduler::Current().Start(std::move(routine), std::move(owner), nullptr);
}

}  // namespace KIVO
