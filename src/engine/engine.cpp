/*
 * Runs the frame loop's single step and owns the lifetime of all engine locals. Step moves the
 * clock, hands the host's events to the scene, the frame events or the input, then runs
 * components, routines and frame events in a fixed order. Locals are found by slot through the one
 * running engine, so they can be used only between its constructor and the end of its destructor.
 */
#include "engine/engine.h"

#include <atomic>

#include "base/log.h"
#include "engine/frame.h"
#include "engine/input/input.h"
#include "engine/scene/routine_scheduler.h"
#include "engine/scene/scene.h"

namespace KIVO {
namespace {

Engine* runningEngine = nullptr;

template <class... Args>
void RaiseGuarded(const Event<Args...>& event, Args... args) {
    event.RaiseThrough([](const auto& call) { Guarded(call); }, args...);
}

struct HostEventHandler {
    void operator()(const MessageEvent& event) const { SendMessage(event.objectName, event.method, event.text); }
    void operator()(const PauseEvent& event) const {
        Scene::Current().NotifyPause(event.paused);
        RaiseGuarded(Frame().paused, event.paused);
    }
    void operator()(const FocusEvent& event) const { Scene::Current().NotifyFocus(event.focused); }
    void operator()(const LowMemoryEvent&) const { RaiseGuarded(Frame().lowMemory); }
    void operator()(const QuitEvent&) const { Engine::Current().Quit(); }
    // Touch, key, text and axis events land here, as would a new event type without an overload of
    // its own.
    void operator()(const auto& inputEvent) const { Input().Take(inputEvent); }
};

void Advance(Clock& clock, float seconds) {
    clock.unscaledDeltaTime = seconds;
    // With a timeScale of 0.5, a step of 0.02 s adds 0.01 s to time and 0.02 s to unscaledTime.
    clock.deltaTime = seconds * clock.timeScale;
    clock.unscaledTime += clock.unscaledDeltaTime;
    clock.time += clock.deltaTime;
    ++clock.frameCount;
}

}  // namespace

size_t Detail::NextEngineLocalSlot() {
    static std::atomic<size_t> slots;
    return slots++;
}

void* Detail::FindEngineLocal(size_t slot) {
    const auto& locals = Engine::Current()._localsBySlot;
    // Slot numbers outlive engines, so a new engine's table can be too short for the slot asked
    // for.
    return slot < locals.size() ? locals[slot] : nullptr;
}

void* Detail::AddEngineLocal(size_t slot, std::shared_ptr<void> value) {
    Engine& engine = Engine::Current();
    if (slot >= engine._localsBySlot.size()) engine._localsBySlot.resize(slot + 1);
    // The value is already built, so locals that its constructor used stand earlier in _locals and
    // are destroyed later.
    return engine._localsBySlot[slot] = engine._locals.emplace_back(slot, std::move(value)).second.get();
}

Host& CurrentHost() {
    return Engine::Current().GetHost();
}

Engine::Engine(Host& host, EngineOptions options) : _host(host), _options(std::move(options)) {
    if (runningEngine) throw std::logic_error("An engine is running already");
    if (!_options.dataFolder.empty()) std::filesystem::create_directories(_options.dataFolder);
    // Set before the first local is made, since EngineLocal reaches its engine through Current.
    runningEngine = this;
    // Made first, these outlive every other local.
    Time();
    Frame();
    Scene::Current();
    RoutineScheduler::Current();
}

Engine::~Engine() {
    Scene& scene = Scene::Current();
    scene.NotifyQuit();
    RaiseGuarded(Frame().quitting);
    RoutineScheduler::Current().StopAll();
    scene.DestroyRoots(true);
    scene.FlushDestruction();
    while (!_locals.empty()) {
        // Moved out first, because a destructor may make a new local and grow the list; the loop
        // then ends that one too. The slot is cleared last, so a lookup during the destructor
        // still finds the value.
        auto [slot, value] = std::move(_locals.back());
        _locals.pop_back();
        value.reset();
        _localsBySlot[slot] = nullptr;
    }
    runningEngine = nullptr;
}

Engine& Engine::Current() {
    if (!runningEngine) throw std::logic_error("No engine is running");
    return *runningEngine;
}

bool Engine::IsRunning() {
    return runningEngine != nullptr;
}

void Engine::Step(float seconds) {
    const FrameEvents& frame = Frame();
    Scene& scene = Scene::Current();
    RoutineScheduler& routines = RoutineScheduler::Current();

    Advance(Time(), seconds);
    TakeHostEvents();
    RaiseGuarded(frame.publish);
    scene.StartComponents();
    RaiseGuarded(frame.uiInput);
    scene.UpdateComponents();
    routines.ResumeDue();
    RaiseGuarded(frame.tween);
    RaiseGuarded(frame.animate);
    RaiseGuarded(frame.layout);
    RaiseGuarded(frame.render);
    routines.ResumeAtEndOfFrame();
    routines.DropEnded();
    scene.FlushDestruction();
    RaiseGuarded(frame.frameEnded);
}

void Engine::TakeHostEvents() {
    Input().BeginFrame();
    // Events posted while these are handled wait for the next frame, as TakeEvents has already
    // emptied the queue.
    for (const HostEvent& event : _host.TakeEvents()) std::visit(HostEventHandler{}, event);
}

}  // namespace KIVO
