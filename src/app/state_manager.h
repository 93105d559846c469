#pragma once

#include <array>
#include <vector>

#include "base/event.h"
#include "engine/scene/component.h"

namespace KIVO::App {

/// The one navigation object of the catalogue app. Each state shows one screen's object; going to a state
/// deactivates the screen that was shown before activating the next one, so a screen that stops something (the scan
/// screen stops the tracker) has done so before the next screen listens.
class StateManager final : public Component {
public:
    enum class State { WELCOME, WARNING, SCAN_CATALOG, THEMES, PRODUCT, FAVOURITES, FOR_GROWNUPS, CATALOG_CHANGE };
    static constexpr int STATE_COUNT = 8;

    /// The screen object that a state shows; a state without one shows nothing (its screen comes later).
    void SetScreen(State state, SceneObject& screen);
    void HideAllScreens();

    void GoToWelcome() { GoTo(State::WELCOME); }
    void GoToWarning() { GoTo(State::WARNING); }
    void GoToScanCatalog() { GoTo(State::SCAN_CATALOG); }
    void GoToThemes() { GoTo(State::THEMES); }
    void GoToProduct() { GoTo(State::PRODUCT); }
    void GoToFavourites() { GoTo(State::FAVOURITES); }
    void GoToForGrownups() { GoTo(State::FOR_GROWNUPS); }
    void GoToCatalogChange() { GoTo(State::CATALOG_CHANGE); }
    /// Shows the state without putting the current one on the back stack.
    void ForceGoToState(State state);

    /// Steps back to the previous state; false when the back stack is empty.
    bool Back();
    /// Forgets the back stack, so that the current state is its bottom.
    void ClearPreviousStack() { _previous.clear(); }
    /// Whether the state before the current one was `state`.
    bool StateComingFromIs(State state) const { return !_previous.empty() && _previous.back() == state; }
    State Current() const { return _current; }
    bool HasScreen(State state) const { return static_cast<bool>(_screens[static_cast<int>(state)]); }

    /// Raised after each change, with the new state.
    Event<State> stateChanged;

private:
    void GoTo(State state);
    void Show(State state);

    std::array<Ref<SceneObject>, STATE_COUNT> _screens;
    std::vector<State> _previous;
    State _current = State::WELCOME;
};

}  // namespace KIVO::App
