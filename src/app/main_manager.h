#pragma once

#include <filesystem>
#include <functional>

#include "app/state_manager.h"
#include "base/event.h"
#include "engine/routine.h"
#include "engine/scene/component.h"

namespace KIVO::App {

/// The catalogue app's root component. At wake-up it applies the app's run-time settings and shows the first
/// screen; it speaks the language that the in-house library chose, and sets page tracking up once the camera may be
/// used. Until catalogues can be downloaded it plays the packaged placeholder catalogue.
class MainManager final : public Component {
public:
    static MainManager* Instance();

    Ref<StateManager> stateManager;
    StateManager::State initialState = StateManager::State::WELCOME;
    /// BASE.xml of the page data set; the placeholder catalogue's when empty.
    std::filesystem::path pageDataSet;

    /// Takes the app language from the in-house library's current locale.
    void DecideCatalogLocaleAndAppLanguage();
    /// Runs the catalogue start; calls `onComplete` when it is over.
    void InitAppCatalog(std::function<void()> onComplete, std::function<void(float)> onProgress);
    static bool HasCameraPermission();

    Event<> catalogInitialized;
    bool catalogInitInProgress = false;
    bool trackingInitMonitorRunning = false;

protected:
    void Awake() override;
    void Update() override;

private:
    Routine TrackingInitMonitor();
};

}  // namespace KIVO::App
