#pragma once

#include <string>

#include "app/state_manager.h"
#include "engine/scene/component.h"

namespace KIVO::App {

/// The catalogue's themes as a grid of picture tiles; a tap opens the product screen with that theme's products in
/// the free viewer. Until a catalogue is at hand it shows `OFFLINE_THEMES_COUNT` placeholders: the first is the
/// packaged theme, with its picture and products, the others wait for the network, grey and inert.
class ThemesScreenController final : public Component {
public:
    static constexpr const char* OFFLINE_THEME_NAME = "Offline-Theme-";
    static constexpr int OFFLINE_THEMES_COUNT = 12;

    Ref<StateManager> stateManager;
    Ref<SceneObject> themesHolder;  ///< the grid
    Ref<SceneObject> closeButton;

    void SetupOfflineThemes();
    void OnSelect(const std::string& themeId);
    void OnBackToScanCatalogButtonPressed();
    void OnCloseButtonPressed();

protected:
    void OnEnable() override;

private:
    void ClearThemeButtons();
    void CreateThemeButton(const std::string& id, bool withPicture);
};

}  // namespace KIVO::App
