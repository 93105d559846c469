#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/event.h"
#include "engine/scene/component.h"

namespace KIVO::App {

class ScreenManager;

/// The one navigation object of the catalogue app: a state for each screen, a go-to for each, a back stack, a back
/// step and a forced jump. Entering a state shows its screen through the screen manager and sends the analytics
/// state of the warning, themes and favourites screens.
class StateManager final : public Component {
public:
    enum class State { WELCOME, WARNING, SCAN_CATALOG, THEMES, PRODUCT, FAVOURITES, FOR_GROWNUPS, CATALOG_CHANGE };
    static constexpr int STATE_COUNT = 8;

    /// "Base Layer." followed by the state's name: "Base Layer.ScanCatalog".
    static std::string FullPathName(State state);

    /// The screen object that a state shows; a state without one shows nothing (its screen comes later).
    void SetScreen(State state, SceneObject& screen);
    void HideAllScreens();

    void GoToWelcomeScreen() { GoTo(State::WELCOME); }
    void GoToWelcome() { GoToWelcomeScreen(); }
    void GoToWarning() { GoTo(State::WARNING); }
    void GoToScanCatalog() { GoTo(State::SCAN_CATALOG); }
    void GoToThemes() { GoTo(State::THEMES); }
    void GoToProduct() { GoTo(State::PRODUCT); }
    void GoToFavourites() { GoTo(State::FAVOURITES); }
    void GoToForGrownups() { GoTo(State::FOR_GROWNUPS); }
    void GoToCatalogChange() { GoTo(State::CATALOG_CHANGE); }
    /// Shows the state without touching the back stack or the flags.
    void ForceGoToState(State state);

    /// Steps back to the state on top of the stack; false, changing nothing, when the stack is empty.
    bool Back();
    /// Forgets the back stack, so that the current state is its bottom.
    void ClearPreviousStack() { previousStateStack.clear(); }
    int GetPreviousStackSize() const { return static_cast<int>(previousStateStack.size()); }
    /// Pushes the current state unless it is on top already.
    void AddCurrentStateToPreviousStateStack();
    void ResetBackButtonSemaphore() { stateChangedViaBackButton = false; }
    bool StateChangedViaBackButton() const { return stateChangedViaBackButton; }
    /// Whether the state that was current when the last go-to or back step began was `state`.
    bool StateComingFromIs(State state) const { return stateComingFrom == state; }
    /// The same, by the state's full path name.
    bool StateComingFromIs(std::string_view fullPathName) const;
    bool LastStateInTheStackIs(std::string_view fullPathName) const;
    State Current() const { return current; }
    bool HasScreen(State state) const;

    /// Raised after each change, with the new state.
    Event<State> stateChanged;

protected:
    void Awake() override;

private:
    void GoTo(State state);
    void Enter(State state);
    ScreenManager& Screens();

    std::vector<State> previousStateStack;
    State stateComingFrom = State::WELCOME;
    bool stateChangedViaBackButton = false;
    State current = State::WELCOME;
};

/// The device's back key: a step back, a tap on an override button where one is given and shown, or the end of
/// the app at the bottom of the back stack. An active overlay (a window over the screens) takes the key instead.
class BackButtonFunctionality final : public Component {
public:
    Ref<StateManager> stateManager;
    Ref<SceneObject> backButtonOverride;
    std::vector<Ref<SceneObject>> listOverlays;

protected:
    void Update() override;

private:
    bool IsActive() const;
};

}  // namespace KIVO::App
