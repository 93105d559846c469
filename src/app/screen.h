#pragma once

#include <array>

#include "app/state_manager.h"
#include "base/event.h"
#include "engine/scene/component.h"

namespace KIVO::UI {
class CanvasGroup;
}

namespace KIVO::App {

/// On each screen's root object: shows and hides it, and says when either is complete. The app's screens have no
/// show and hide animations of their own, so both complete at once.
class Screen final : public Component {
public:
    /// Takes the screen's fade group and hides the screen.
    void Init();
    /// A screen shown on top moves to the last place among its siblings, so that it draws over the one it replaces;
    /// one shown on a back step stays where it is.
    void SetVisible(bool visible, bool setOnTop);

    StateManager::State associatedState = StateManager::State::WELCOME;
    Event<Screen&> OnShowComplete;
    Event<Screen&> OnHideComplete;

private:
    Ref<UI::CanvasGroup> canvasGroup;
};

/// Which screen each navigation state shows; it hides the current screen before it shows the next, so that a
/// screen that stops something (the scan screen stops the tracker) has done so before the next one listens.
class ScreenManager final : public Component {
public:
    /// A state that has a screen already keeps its first one.
    void RegisterScreen(Screen& screen, StateManager::State state);
    void ChangeTo(StateManager::State state, bool setOnTop);
    void HideAllScreens();
    Screen* CurrentScreen() const { return currentScreen.Get(); }
    Screen* ScreenOf(StateManager::State state) const;

private:
    std::array<Ref<Screen>, StateManager::STATE_COUNT> stateToScreen;
    Ref<Screen> currentScreen;
};

}  // namespace KIVO::App
