#include "app/state_manager.h"

#include <fmt/format.h>

#include "app_support/analytics_tracking_manager.h"
#include "base/log.h"
#include "engine/scene/scene_object.h"

namespace KIVO::App {

void StateManager::SetScreen(State state, SceneObject& screen) {
    _screens[static_cast<int>(state)] = Ref(screen);
}

void StateManager::HideAllScreens() {
    for (const Ref<SceneObject>& screen : _screens) {
        if (screen) screen->SetActive(false);
    }
}

void StateManager::GoTo(State state) {
    if (!HasScreen(state)) {
        Log::Info(fmt::format("The screen of state {} is not part of the app yet", static_cast<int>(state)));
        return;
    }
    // Going to the state shown again hides and shows its screen; the state goes on the back stack only once.
    if (!_previous.empty() && _previous.back() == _current && state == _current) {
        Log::Info("Already in Stack!");
    } else {
        _previous.push_back(_current);
    }
    Show(state);
}

void StateManager::ForceGoToState(State state) {
    Show(state);
}

bool StateManager::Back() {
    if (_previous.empty()) return false;
    const State previous = _previous.back();
    _previous.pop_back();
    Show(previous);
    return true;
}

void StateManager::Show(State state) {
    // The old screen goes first: its OnDisable runs before the new one's OnEnable.
    for (int index = 0; index < STATE_COUNT; ++index) {
        if (index != static_cast<int>(state) && _screens[index]) _screens[index]->SetActive(false);
    }
    _current = state;
    if (const Ref<SceneObject>& screen = _screens[static_cast<int>(state)]) screen->SetActive(true);
    if (const auto& analytics = AnalyticsTrackingManager::Instance()) {
        if (state == State::WARNING) analytics->TrackStateStart();
        if (state == State::THEMES) analytics->TrackStateThemes();
    }
    stateChanged.Raise(state);
}

}  // namespace KIVO::App
