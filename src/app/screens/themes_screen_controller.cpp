#include "app/screens/themes_screen_controller.h"

#include "app/data_manager.h"
#include "app/localized_label.h"
#include "app/placeholder_catalogue.h"
#include "base/files.h"
#include "base/paths.h"
#include "engine/engine_local.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pieces.h"

namespace KIVO::App {
namespace {

using namespace UI::Theme;

/// The packaged theme's picture, read once for the engine.
std::shared_ptr<Texture> OfflineThemePicture() {
    struct Holder {
        std::shared_ptr<Texture> picture;
        bool read = false;
    };
    Holder& holder = EngineLocal<Holder>();
    if (!holder.read) {
        holder.read = true;
        const auto bytes = TryReadFile(PackagedDataFolder() / "app" / "placeholder" / "theme.png");
        if (bytes) holder.picture = Texture::Decode(*bytes);
    }
    return holder.picture;
}

}  // namespace

void ThemesScreenController::OnEnable() {
    if (closeButton) {
        if (stateManager->StateComingFromIs(StateManager::State::SCAN_CATALOG)) closeButton->SetActive(false);
        if (stateManager->StateComingFromIs(StateManager::State::PRODUCT)) closeButton->SetActive(true);
    }
    if (themesHolder && themesHolder->GetTransform().Children().empty()) SetupOfflineThemes();
}

void ThemesScreenController::ClearThemeButtons() {
    if (!themesHolder) return;
    for (Transform* child : themesHolder->GetTransform().Children()) Destroy(child->Object());
}

void ThemesScreenController::SetupOfflineThemes() {
    ClearThemeButtons();
    for (int index = 0; index < OFFLINE_THEMES_COUNT; ++index) {
        CreateThemeButton(OFFLINE_THEME_NAME + std::to_string(index), index == 0);
    }
}

void ThemesScreenController::CreateThemeButton(const std::string& id, bool withPicture) {
    const std::shared_ptr<Texture> picture = withPicture ? OfflineThemePicture() : nullptr;
    // A rounded card that the grid sizes, with the theme's picture inset so that the card's round corners frame it.
    UI::Image& card = ui::Panel(*themesHolder, "ThemeButton_" + id, picture ? SURFACE : TRACK, CORNER);
    auto& button = card.Object().AddComponent<UI::Button>();
    button.targetGraphic = card;
    if (picture) {
        SceneObject& image = card.Object().CreateChild("Picture");
        ui::Fill(image, 20);
        auto& raw = image.AddComponent<UI::RawImage>();
        raw.texture = picture;
        raw.raycastTarget = false;
        button.onClick.Subscribe(this, [this, id] { OnSelect(id); });
    } else {
        ui::Place(ui::IconLabel(card.Object(), "NetworkIcon", UI::Icon::WifiOff, ICON * 1.4f, TEXT_MUTED).Object(),
                  Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 0}, Vec2(ICON * 1.4f));
        button.SetInteractable(false);
    }
}

void ThemesScreenController::OnSelect(const std::string& themeId) {
    DataManager::Current().currentThemeId = themeId;
    stateManager->GoToProduct();
}

void ThemesScreenController::OnBackToScanCatalogButtonPressed() {
    stateManager->GoToScanCatalog();
    stateManager->ClearPreviousStack();
}

void ThemesScreenController::OnCloseButtonPressed() {
    stateManager->Back();
}

}  // namespace KIVO::App
