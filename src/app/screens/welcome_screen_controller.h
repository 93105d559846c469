#pragma once

#include "app/state_manager.h"
#include "engine/routine.h"
#include "engine/scene/component.h"

namespace KIVO::UI {
class Image;
class Label;
}  // namespace KIVO::UI

namespace KIVO::App {

/// The first screen: the app's name and a progress bar while the catalogue starts; then on to the warning.
class WelcomeScreenController final : public Component {
public:
    Ref<StateManager> stateManager;
    Ref<UI::Image> loadingIndicator;  ///< the fill of a progress bar, which stretches to the progress
    Ref<UI::Label> loadingText;

    /// The bar at `progress` (0 to 1) of the catalogue's download; the theme pictures fill the last quarter.
    void UpdateCatalogLoadingProgress(float progress);
    void OnInitialized();

protected:
    void OnEnable() override;

private:
    Routine InitCo();
    Routine GoToWarningScreen();
};

}  // namespace KIVO::App
