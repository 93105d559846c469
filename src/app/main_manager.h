#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "app/locale_tables.h"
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

    /// Sets `catalogLocale` and, where the mapping table says so, the app language; stores the choice on the first
    /// start.
    void DecideCatalogLocaleAndAppLanguage();
    /// Applies one row of the mapping table.
    void SetCatalogAndAppLanguage(const std::optional<LocaleEntry>& entry);

    std::string catalogLocale;  ///< lower case, "-" between language and region: en-gb
    std::string catalogName;    ///< year, "_", period, "_", catalogue locale: 2027_1hy_en-gb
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
