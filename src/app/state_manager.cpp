/*
 * Moves the app between its states and keeps the back stack. A go-to pushes the current state, a
 * back step pops one and a forced jump leaves the stack alone; all of them end in Enter, which
 * switches the screen, reports some states to analytics and raises the event.
 * BackButtonFunctionality turns the Escape key into a back step, a button's click or the end of
 * the app.
 */
#include "app/state_manager.h"

#include <array>

#include "app/screen.h"
#include "app_support/analytics_tracking_manager.h"
#include "base/log.h"
#include "engine/engine.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"

namespace KIVO::App {
namespace {

// Indexed by the value of State, so the names must keep the enum's order.
constexpr std::array<const char*, StateManager::STATE_COUNT> STATE_NAMES = {
    "Welcome", "Warning", "ScanCatalog", "Themes", "Product", "Favourites", "ForGrownups", "CatalogChange"};

}  // namespace

std::string StateManager::FullPathName(State state) {
    return std::string("Base Layer.") + STATE_NAMES[static_cast<int>(state)];
}

void StateManager::Awake() {
    previousStateStack.clear();
}

// Looks on its own object and adds a manager when there is none, so callers get a valid reference.
ScreenManager& StateManager::Screens() {
    if (auto* screens = Object().GetComponent<ScreenManager>()) return *screens;
    return Object().AddComponent<ScreenManager>();
}

void StateManager::SetScreen(State state, SceneObject& screen) {
    auto& view = screen.GetOrAddComponent<Screen>();
    view.associatedState = state;
    Screens().RegisterScreen(view, state);
}

bool StateManager::HasScreen(State state) const {
    const auto* screens = Object().GetComponent<ScreenManager>();
    return screens && screens->ScreenOf(state);
}

void StateManager::HideAllScreens() {
    Screens().HideAllScreens();
}

void StateManager::AddCurrentStateToPreviousStateStack() {
    stateComingFrom = current;
    // Only the top is compared, so a state can occur twice: going Themes, Product, Themes, Product
    // leaves Themes, Product, Themes on the stack.
    if (previousStateStack.empty() || previousStateStack.back() != current) {
        previousStateStack.push_back(current);
    } else {
        Log::Info("Already in Stack!");
    }
}

void StateManager::GoTo(State state) {
    AddCurrentStateToPreviousStateStack();
    stateChangedViaBackButton = false;
    Enter(state);
}

void StateManager::ForceGoToState(State state) {
    // The back flag keeps its value too: after a back step, a forced jump still reaches the screen
    // manager as one.
    Enter(state);
}

bool StateManager::Back() {
    stateChangedViaBackButton = true;
    stateComingFrom = current;
    if (previousStateStack.empty()) return false;
    const State previous = previousStateStack.back();
    // Popped before Enter, so that listeners to the change find the stack already shortened.
    previousStateStack.pop_back();
    Enter(previous);
    return true;
}

bool StateManager::StateComingFromIs(std::string_view fullPathName) const {
    return FullPathName(stateComingFrom) == fullPathName;
}

bool StateManager::LastStateInTheStackIs(std::string_view fullPathName) const {
    return !previousStateStack.empty() && FullPathName(previousStateStack.back()) == fullPathName;
}

void StateManager::Enter(State state) {
    current = state;
    Screens().ChangeTo(state, !stateChangedViaBackButton);
    if (const auto& analytics = AnalyticsTrackingManager::Instance()) {
        if (state == State::WARNING) analytics->TrackStateStart();
        if (state == State::THEMES) analytics->TrackStateThemes();
        if (state == State::FAVOURITES) analytics->TrackStateFavoritesScreen();
    }
    stateChanged.Raise(state);
}

bool BackButtonFunctionality::IsActive() const {
    for (const Ref<SceneObject>& overlay : listOverlays) {
        if (overlay && overlay->ActiveInHierarchy()) return false;
    }
    return true;
}

void BackButtonFunctionality::Update() {
    if (!Input().KeyDown(Key::Escape) || !IsActive()) return;
    // Taken only after IsActive has agreed; while an overlay is up, the key stays for others to
    // read.
    Input().ConsumeKey(Key::Escape);
    Log::Info("BackButton go: " + Object().Name());
    if (!backButtonOverride) {
        if (stateManager->GetPreviousStackSize() <= 0) {
            Engine::Current().Quit();
        } else {
            stateManager->Back();
        }
        return;
    }
    // A hidden override does not fall back to a back step: the key then does nothing.
    if (!backButtonOverride->ActiveInHierarchy()) return;
    if (auto* button = backButtonOverride->GetComponent<UI::Button>()) button->onClick.Raise();
}

}  // namespace KIVO::App
