#pragma once

#include <concepts>
#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

#include "base/lifetime.h"

namespace KIVO {

class SceneObject;

namespace Detail {

/// A started routine together with the routines that it awaits, and what the innermost of them waits for.
struct RoutineTask {
    enum class Wait { Frame, EndOfFrame, Condition };

    ~RoutineTask();

    std::coroutine_handle<> root;
    std::coroutine_handle<> innermost;
    Wait wait = Wait::Frame;
    std::function<bool()> condition;
    int64_t waitingSince = 0;  ///< frame number
    Owner owner;
    const SceneObject* object = nullptr;  ///< an identity; it may be gone
    bool running = false;
    bool ended = false;
};

}  // namespace Detail

/// Work that is spread over frames: a coroutine that is given to `Component::StartRoutine` or awaited by another.
/// It takes its arguments by value and is never a capturing lambda. It can `co_await`:
/// `NextFrame()`, `EndOfFrame()`, `Seconds(s)`, `UnscaledSeconds(s)`, `Until(condition)`, another `Routine`, and a
/// `shared_ptr` to anything with `IsDone()`. What an awaited routine throws goes to its awaiter.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&&) = delete;
    ~Routine() {
        if (_handle) _handle.destroy();
    }

    bool await_ready() const { return false; }
    bool await_suspend(Handle awaiter);
    void await_resume() const;

private:
    friend class RoutineScheduler;
    explicit Routine(Handle handle) : _handle(handle) {}

    Handle _handle;
};

/// One pause of a routine; made by the functions below.
class [[nodiscard]] RoutineWait {
public:
    RoutineWait(Detail::RoutineTask::Wait wait, std::function<bool()> condition, bool passesWhenTrue)
        : _wait(wait), _condition(std::move(condition)), _passesWhenTrue(passesWhenTrue) {}

    bool await_ready() const { return false; }
    bool await_suspend(Routine::Handle routine);
    void await_resume() const {}

private:
    Detail::RoutineTask::Wait _wait;
    std::function<bool()> _condition;
    bool _passesWhenTrue;
};

RoutineWait NextFrame();
/// The end of this frame; from there, the end of the next.
RoutineWait EndOfFrame();
/// At least one frame.
RoutineWait Seconds(float seconds);
RoutineWait UnscaledSeconds(float seconds);
/// Looks at once, and then once a frame.
RoutineWait Until(std::function<bool()> condition);

template <class Operation>
    requires requires(Operation& operation) {
        { operation.IsDone() } -> std::convertible_to<bool>;
    }
RoutineWait operator co_await(std::shared_ptr<Operation> operation) {
    return Until([operation] { return operation->IsDone(); });
}

struct Routine::promise_type {
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    std::suspend_always final_suspend() const noexcept { return {}; }
    void return_void() const {}
    void unhandled_exception() { error = std::current_exception(); }

    Detail::RoutineTask* task = nullptr;
    Handle awaiter;
    std::exception_ptr error;
};

/// A started routine. Dropping the handle does not stop it.
class RoutineHandle {
public:
    RoutineHandle() = default;

    bool IsRunning() const;
    /// A routine that stops itself runs on to its next wait and ends there.
    void Stop();

private:
    friend class RoutineScheduler;
    std::weak_ptr<Detail::RoutineTask> _task;
};

/// For code that is no component: runs `routine` up to its first wait, and from there on while `owner` lives.
RoutineHandle StartRoutine(Owner owner, Routine routine);

}  // namespace KIVO
