#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/locale_tables.h"
#include "app/state_manager.h"
#include "base/event.h"
#include "engine/routine.h"
#include "engine/scene/component.h"

namespace KIVO::UI {
class Label;
}
namespace KIVO::Catalog {
class CatalogManager;
}
namespace KIVO::Catalog::RDS {
class RemoteDataService;
struct ThemeInfo;
}  // namespace KIVO::Catalog::RDS
namespace KIVO::Animation {
class AnimationSystem;
class TrackingManager;
}  // namespace KIVO::Animation

namespace KIVO::App {

/// The catalogue app's root component. At wake-up it applies the app's run-time settings and shows the first
/// screen. It decides the catalogue's country and the app's language, names the catalogue and runs its start:
/// the app configuration, the catalogue download, its products and themes. Monitors retry the start until the
/// catalogue stands, fetch the theme pictures that are missing, and set page tracking up once the camera may be used.
class MainManager final : public Component {
public:
    static MainManager* Instance();

    Ref<StateManager> stateManager;
    StateManager::State initialState = StateManager::State::WELCOME;
    Ref<Animation::AnimationSystem> animationSystem;
    Ref<Catalog::RDS::RemoteDataService> remoteDataService;
    Ref<Animation::TrackingManager> trackingManager;
    Ref<Catalog::CatalogManager> catalogManager;
    /// Hidden; its text holds every glyph of the catalogue's product titles, so that they are drawn at once.
    Ref<UI::Label> pregenerateAtlasText;

    /// Sets `catalogLocale` and, where the mapping table says so, the app language; stores the choice on the first
    /// start.
    void DecideCatalogLocaleAndAppLanguage();
    /// Applies one row of the mapping table.
    void SetCatalogAndAppLanguage(const std::optional<LocaleEntry>& entry);

    std::string catalogLocale;  ///< lower case, "-" between language and region: en-gb
    std::string catalogName;    ///< year, "_", period, "_", catalogue locale: 2027_1hy_en-gb
    /// One pass of the catalogue start; `OnComplete` comes when it is over, loaded or not, and the progress callback
    /// gets the catalogue archive's download, 0 to 1. Either may be empty.
    void InitAppCatalog(std::function<void()> OnComplete,
                        std::function<void(float)> OnCatalogAssetBundleLoadingProgressUpdated);
    static bool HasCameraPermission();
    void CatalogThemesInitProgress(int currentProgress, int fullProgress,
                                   std::shared_ptr<Catalog::RDS::ThemeInfo> loadedTheme);
    void ClearFontAssetsData();
    void PopulateFontAssets(const std::string& catalogName);
    /// A development check of the tables; the app never calls it.
    void TestCatalogMappingIntegrity() const;

    Event<> catalogInitialized;
    Event<std::shared_ptr<Catalog::RDS::ThemeInfo>, float> catalogThemeLoaded;
    bool catalogInitInProgress = false;
    bool catalogInitMonitorRunning = false;
    bool trackingInitMonitorRunning = false;

protected:
    void Awake() override;
    void Update() override;

private:
    void CatalogDownloaded(const std::string& json, std::function<void()> onComplete);
    void ProductsAndThemesReady(std::function<void()> onComplete);
    Routine CatalogInitMonitor();
    Routine TrackingInitMonitor();
    Routine ThemeImagesMonitor();
};

}  // namespace KIVO::App
