/*
 * Switches screens by activating and deactivating their root objects. A change of state hides the
 * other active screens, records the new one as current and only then shows it. Each SetVisible
 * call raises its completion event before it returns.
 */
#include "app/screen.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"

namespace KIVO::App {

void Screen::Init() {
    canvasGroup = Object().GetComponent<UI::CanvasGroup>();
    Object().SetActive(false);
}

void Screen::SetVisible(bool visible, bool setOnTop) {
    if (visible && setOnTop) GetTransform().SetAsLastSibling();
    Object().SetActive(visible);
    if (canvasGroup) canvasGroup->interactable = canvasGroup->blocksRaycasts = visible;
    if (visible) {
        OnShowComplete.Raise(*this);
    } else {
        OnHideComplete.Raise(*this);
    }
}

void ScreenManager::RegisterScreen(Screen& screen, StateManager::State state) {
    Ref<Screen>& slot = stateToScreen[static_cast<int>(state)];
    if (!slot) slot = screen;
}

Screen* ScreenManager::ScreenOf(StateManager::State state) const {
    return stateToScreen[static_cast<int>(state)].Get();
}

void ScreenManager::ChangeTo(StateManager::State state, bool setOnTop) {
    Screen* screen = ScreenOf(state);
    // A state with no registered screen leaves what is shown untouched.
    if (!screen) return;
    // Every other screen goes first, the one shown before among them: their OnDisable runs before the new OnEnable.
    for (const Ref<Screen>& other : stateToScreen) {
        if (other && other.Get() != screen && other->Object().ActiveSelf()) other->SetVisible(false, true);
    }
    if (currentScreen.Get() == screen) screen->SetVisible(false, true);  // the same screen is hidden and shown again
    // Set before showing, so that listeners of OnShowComplete already get the new screen from
    // CurrentScreen.
    currentScreen = *screen;
    screen->SetVisible(true, setOnTop);
}

void ScreenManager::HideAllScreens() {
    for (const Ref<Screen>& screen : stateToScreen) {
        // Init deactivates the object directly, so no OnHideComplete is raised here and
        // currentScreen keeps its value.
        if (screen) screen->Init();
    }
}

}  // namespace KIVO::App
