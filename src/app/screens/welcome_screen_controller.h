#pragma once

#include <memory>

#include "app/state_manager.h"
#include "catalog_data/catalog/catalog_manager.h"
#include "engine/routine.h"
#include "engine/scene/component.h"

namespace KIVO::UI {
class Image;
class Label;
}  // namespace KIVO::UI

namespace KIVO::Catalog::RDS {
struct ThemeInfo;
}

namespace KIVO::App {

/// The first screen: the app's name and a progress bar while the catalogue starts; then on to the warning.
class WelcomeScreenController final : public Component {
public:
    Ref<StateManager> stateManager;
    Ref<UI::Image> loadingIndicator;  ///< the fill of a progress bar, which stretches to the progress
    Ref<UI::Label> loadingText;

    /// The catalogue's download fills three quarters of the bar, its theme pictures the last.
    void UpdateCatalogLoadingProgress(Catalog::CatalogManager::LoadStage loadStage, float progress);
    void OnCatalogAssetBundleLoadingProgressUpdated(float progress);
    void OnCatalogThemesLoadingProgressUpdated(std::shared_ptr<Catalog::RDS::ThemeInfo> themeLoaded, float progress);
    void OnInitialized();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Routine InitCo();
    Routine GoToWarningScreen();
};

}  // namespace KIVO::App
