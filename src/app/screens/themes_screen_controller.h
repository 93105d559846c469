#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/screens/button_id.h"
#include "app/state_manager.h"
#include "engine/scene/component.h"

namespace KIVO {
struct Sprite;
}
namespace KIVO::UI {
class Image;
}  // namespace KIVO::UI
namespace KIVO::Catalog {
struct AnimInfo;
}
namespace KIVO::Catalog::RDS {
class RemoteDataService;
struct ThemeInfo;
}  // namespace KIVO::Catalog::RDS
namespace KIVO::Animation {
class AnimationSystem;
}

namespace KIVO::App {

class GridLayoutCellSizeSetter;
class MainManager;

/// A theme's tile: its picture, or a no-network sign until one comes; a tap selects the theme.
class ThemeButton final : public ButtonID {
public:
    void UpdateData(const Catalog::RDS::ThemeInfo& theme);
    void SetSprite(const std::shared_ptr<Sprite>& picture);
    void SetThemeName(std::string name) { themeName = std::move(name); }
    void ConnectionRestored();

    std::string themeName;
    Ref<UI::Image> image;
    Ref<SceneObject> networkIcon;
    Ref<SceneObject> loadingIndicator;

protected:
    void Awake() override;
    void OnDestroy() override;
};

/// The catalogue's themes as a grid of picture tiles; a tap opens the product screen with that theme's products in
/// the free viewer. While the catalogue sets up, or when it has no themes, twelve placeholders stand instead: the
/// first is the packaged theme, with its picture and products, the others wait for the network, grey and inert.
/// Themes whose pictures arrive during the set-up replace the placeholders one by one.
class ThemesScreenController final : public Component {
public:
    static constexpr const char* OFFLINE_THEME_NAME = "Offline-Theme-";
    static constexpr int offlineThemesCount = 12;
    /// The packaged placeholder theme's products, which play without a network.
    static inline const std::vector<std::string> offlineThemeProducts = {"1001", "1002", "1003", "1004", "1005"};

    Ref<StateManager> stateManager;
    Ref<Catalog::RDS::RemoteDataService> remoteDataService;
    Ref<Animation::AnimationSystem> animSystem;
    Ref<SceneObject> themesHolder;  ///< the grid
    Ref<GridLayoutCellSizeSetter> gridLayoutCellSizeSetter;
    Ref<SceneObject> closeButton;
    Ref<SceneObject> backToScanButton;

    void SetupThemes();
    void AddTheme(const std::shared_ptr<Catalog::RDS::ThemeInfo>& theme);
    static bool ThemeHasAnimations(const std::vector<std::string>& productsInTheme,
                                   const std::vector<std::shared_ptr<Catalog::AnimInfo>>& productsWithAnimations);
    ThemeButton& CreateThemeButton(const Catalog::RDS::ThemeInfo& themeInfo);
    void SetupOfflineThemes();
    void ClearThemeButtons();
    void OnSelect(ButtonID& button);
    void CatalogInitialized();
    void CatalogThemeLoaded(std::shared_ptr<Catalog::RDS::ThemeInfo> theme, float progress);
    void ShowCloseButton(bool show);
    void ShowBackToScanButton(bool show);
    void OnBackToScanCatalogButtonPressed();
    void OnCloseButtonPressed();

    const std::vector<Ref<ThemeButton>>& ThemeButtons() const { return themeButtons; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::vector<std::shared_ptr<Catalog::RDS::ThemeInfo>> themes;
    bool themesKnown = false;
    bool gridLayoutCellSizeSetterRatioHasNotBeenSet = false;
    std::vector<Ref<ThemeButton>> themeButtons;
    int currentThemeButtonIndex = 0;
    std::string catalogLocale;
};

}  // namespace KIVO::App
