/*
 * Fills a grid with theme tiles and keeps it in step with the catalogue while the screen is
 * enabled. OnEnable builds the tiles through SetupThemes, which either puts up placeholders or
 * asks the data service for the list and rebuilds the grid in its callback. During the catalogue's
 * set-up, loaded themes reach AddTheme one at a time and take over placeholders from the front. A
 * tile's id links these steps: it marks a placeholder, reveals a duplicate and is what OnSelect
 * stores for the product screen.
 */
#include "app/screens/themes_screen_controller.h"

#include <algorithm>

#include "animation/animation_system.h"
#include "app/data_manager.h"
#include "app/main_manager.h"
#include "app/screens/catalog_change_screen_controller.h"
#include "app/widgets/grid_layout_cell_size_setter.h"
#include "app_support/connection_monitor.h"
#include "app_support/device_type_provider.h"
#include "base/files.h"
#include "base/paths.h"
#include "catalog_data/rds/remote_data_service.h"
#include "engine/engine_local.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/layout.h"
#include "engine/ui/pieces.h"

namespace KIVO::App {
namespace {

using namespace UI::Theme;

/// The packaged placeholder theme's picture, read once for the engine.
std::shared_ptr<Sprite> OfflineThemeSprite() {
    struct Holder {
        std::shared_ptr<Sprite> picture;
        bool read = false;
    };
    Holder& holder = EngineLocal<Holder>();
    if (!holder.read) {
        // Set before the attempt, so a file that cannot be read is not tried again; the picture
        // then stays null and the first placeholder is grey like the others.
        holder.read = true;
        const auto bytes = TryReadFile(PackagedDataFolder() / "app" / "placeholder" / "theme.png");
        if (bytes) holder.picture = Sprite::Create(Texture::Decode(*bytes));
    }
    return holder.picture;
}

constexpr Color TILE_GREY = Color::Hex(0xE6E6E6);

}  // namespace

// The tile listens from Awake to OnDestroy, not just while enabled, so a returning connection
// reaches it on a hidden screen too.
void ThemeButton::Awake() {
    ConnectionMonitor::Shared().OnConnectionRestored.Subscribe(this, &ThemeButton::ConnectionRestored);
}

void ThemeButton::OnDestroy() {
    ConnectionMonitor::Shared().OnConnectionRestored.Unsubscribe(this);
}

// Turns an existing tile into another theme's. The new id lacks the placeholder prefix, so
// AddTheme no longer counts the tile as free.
void ThemeButton::UpdateData(const Catalog::RDS::ThemeInfo& theme) {
    id = theme.id;
    themeName = theme.name.value_or(theme.trackingName);
    SetSprite(theme.image);
}

// Look and tap go together: without a picture the tile is grey, shows the network sign and cannot
// be pressed; a picture reverses all three. It returns early while `image` is unset, so the tile's
// parts must be wired first.
void ThemeButton::SetSprite(const std::shared_ptr<Sprite>& picture) {
    if (!image) return;
    image->sprite = picture;
    if (picture) {
        if (loadingIndicator) loadingIndicator->SetActive(false);
        if (networkIcon) networkIcon->SetActive(false);
        image->color = Color::White();
    } else {
        if (networkIcon) networkIcon->SetActive(true);
        image->color = TILE_GREY;
    }
    if (auto* button = Object().GetComponent<UI::Button>()) button->SetInteractable(picture != nullptr);
}

void ThemeButton::ConnectionRestored() {
    // An active network sign means the picture is still missing, so tiles that have theirs are
    // left alone.
    if (!networkIcon || !networkIcon->ActiveSelf()) return;
    networkIcon->SetActive(false);
    if (loadingIndicator) loadingIndicator->SetActive(true);
}

void ThemesScreenController::OnEnable() {
    if (closeButton) {
        // Coming from any other state leaves the button as it was.
        if (stateManager->StateComingFromIs(StateManager::State::SCAN_CATALOG)) closeButton->SetActive(false);
        if (stateManager->StateComingFromIs(StateManager::State::PRODUCT)) closeButton->SetActive(true);
    }
    const std::string stored = CatalogChangeScreenController::GetCatalogLocaleFromStorage();
    // The tiles belong to one catalogue locale. After a change the list is forgotten as well,
    // which makes the check below load the new one.
    if (stored != catalogLocale) {
        catalogLocale = stored;
        themes.clear();
        themesKnown = false;
        ClearThemeButtons();
    }
    // An empty list counts as unknown, so it is asked for again at each showing; otherwise the
    // earlier tiles stay.
    if (!themesKnown || themes.empty()) SetupThemes();
    if (MainManager* main = MainManager::Instance()) {
        main->catalogInitialized.Subscribe(this, &ThemesScreenController::CatalogInitialized);
        main->catalogThemeLoaded.Subscribe(this, &ThemesScreenController::CatalogThemeLoaded);
    }
    if (auto* layout = Object().GetComponentInChildren<UI::VerticalLayoutGroup>()) {
        const float gap = DeviceTypeProvider::IsTablet() ? 60 : 100;
        layout->padding.top = gap;
        layout->spacing = gap;
    }
}

void ThemesScreenController::OnDisable() {
    if (MainManager* main = MainManager::Instance()) {
        main->catalogInitialized.Unsubscribe(this);
        main->catalogThemeLoaded.Unsubscribe(this);
    }
}

void ThemesScreenController::SetupThemes() {
    MainManager* main = MainManager::Instance();
    // This path leaves `themesKnown` alone, so placeholders put up during the set-up do not pass
    // for a loaded list. CatalogInitialized calls this method again for the real one.
    if ((main && main->catalogInitInProgress) || !remoteDataService) {
        SetupOfflineThemes();
        return;
    }
    currentThemeButtonIndex = 0;
    // The answer may come after the screen is gone, so the callback holds a Ref and checks it
    // before touching anything.
    Ref<ThemesScreenController> self(*this);
    remoteDataService->GetThemes([self](const Catalog::RDS::ThemeList& list) {
        if (!self) return;
        self->themeButtons.clear();
        self->themes.assign(list.begin(), list.end());
        self->themesKnown = true;
        if (list.empty()) {
            self->SetupOfflineThemes();
            return;
        }
        // Placeholders must go before the loop, or AddTheme would fill them instead of making new
        // tiles and the unused ones would remain.
        self->ClearThemeButtons();
        for (const auto& theme : list) self->AddTheme(theme);
    });
}

void ThemesScreenController::SetupOfflineThemes() {
    ClearThemeButtons();
    for (int index = 0; index < offlineThemesCount; ++index) {
        const auto theme =
            remoteDataService->GetThemeManager().CreateOfflineTheme(OFFLINE_THEME_NAME + std::to_string(index));
        // The picture has to be set before the tile is made, since CreateThemeButton subscribes
        // OnSelect only for a theme that has one.
        if (index == 0) {
            theme->image = OfflineThemeSprite();
            theme->ClearProducts();
            theme->AddProducts(offlineThemeProducts);
        }
        themeButtons.emplace_back(CreateThemeButton(*theme));
    }
}

bool ThemesScreenController::ThemeHasAnimations(
    const std::vector<std::string>& productsInTheme,
    const std::vector<std::shared_ptr<Catalog::AnimInfo>>& productsWithAnimations) {
    // Null entries are skipped, and one shared id is enough: products {"1001", "1002"} match an
    // animation with id "1002". If either list is empty the result is false.
    return std::ranges::any_of(productsWithAnimations, [&](const auto& info) {
        return info && std::ranges::find(productsInTheme, info->id) != productsInTheme.end();
    });
}

void ThemesScreenController::AddTheme(const std::shared_ptr<Catalog::RDS::ThemeInfo>& theme) {
    if (!theme || !theme->image) return;
    if (!animSystem || !ThemeHasAnimations(theme->productIDs, animSystem->GetAvailableAnimations())) return;
    for (const auto& button : themeButtons) {
        if (!button) continue;
        // Placeholders are taken in order, so real tiles stand before the free ones and a
        // duplicate is met first. With two themes in, the third goes to the tile
        // "Offline-Theme-2".
        if (button->id.starts_with(OFFLINE_THEME_NAME)) {
            button->UpdateData(*theme);
            // The first placeholder may be subscribed already, the others are not; removing first
            // leaves one subscription in both cases, so a tap is handled once.
            button->OnSelect.Unsubscribe(this);
            button->OnSelect.Subscribe(this, &ThemesScreenController::OnSelect);
            return;
        }
        if (button->id == theme->id) return;  // shown already
    }
    ThemeButton& button = CreateThemeButton(*theme);
    button.Object().SetName("ThemeButton" + std::to_string(currentThemeButtonIndex++));
    themeButtons.emplace_back(button);
}

ThemeButton& ThemesScreenController::CreateThemeButton(const Catalog::RDS::ThemeInfo& themeInfo) {
    // The first picture ever shown gives the tiles their proportions. The sizer lays the grid out when it is
    // enabled; tiles that arrive while the screen shows take their shape at once.
    if (!gridLayoutCellSizeSetterRatioHasNotBeenSet && themeInfo.image && themeInfo.image->texture &&
        gridLayoutCellSizeSetter) {
        // A picture 400 wide and 300 high gives 300 / 400 = 0.75. The lower bound of 1 keeps a
        // zero width from dividing.
        gridLayoutCellSizeSetter->elementHeightToWidthRatio =
            themeInfo.image->rect.height / std::max(1.f, themeInfo.image->rect.width);
        // False until a picture has set the ratio, true from then on, so later pictures of other
        // shapes do not change the grid.
        gridLayoutCellSizeSetterRatioHasNotBeenSet = true;
        if (gridLayoutCellSizeSetter->IsActiveAndEnabled()) gridLayoutCellSizeSetter->Apply();
    }
    // A rounded card that the grid sizes, with the theme's picture inset so that the round corners frame it.
    UI::Image& card = ui::Panel(*themesHolder, "ThemeButton_" + themeInfo.id, SURFACE, CORNER);
    auto& button = card.Object().AddComponent<UI::Button>();
    button.targetGraphic = card;
    auto& tile = card.Object().AddComponent<ThemeButton>();
    SceneObject& picture = card.Object().CreateChild("Picture");
    ui::Fill(picture, 20);
    auto& image = picture.AddComponent<UI::Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    tile.image = image;
    UI::Label& offline = ui::IconLabel(card.Object(), "NetworkIcon", UI::Icon::WifiOff, ICON * 1.4f, TEXT_MUTED);
    ui::Place(offline.Object(), Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 0}, Vec2(ICON * 1.4f));
    offline.Object().SetActive(false);
    tile.networkIcon = Ref(offline.Object());
    UI::Label& waiting = ui::IconLabel(card.Object(), "LoadingIndicator", UI::Icon::Refresh, ICON * 1.2f, PRIMARY);
    ui::Place(waiting.Object(), Vec2(0.5f), Vec2(0.5f), Vec2(0.5f), {0, 0}, Vec2(ICON * 1.2f));
    waiting.Object().SetActive(false);
    tile.loadingIndicator = Ref(waiting.Object());
    tile.SetID(themeInfo.id);
    tile.SetThemeName(themeInfo.name.value_or(themeInfo.trackingName));
    tile.SetSprite(themeInfo.image);
    if (themeInfo.image) tile.OnSelect.Subscribe(this, &ThemesScreenController::OnSelect);
    return tile;
}

// The list is emptied along with the grid, so AddTheme cannot match a tile that is being
// destroyed. Every child of the holder goes, whether or not it is a tile.
void ThemesScreenController::ClearThemeButtons() {
    themeButtons.clear();
    if (!themesHolder) return;
    for (Transform* child : themesHolder->GetTransform().Children()) Destroy(child->Object());
}

void ThemesScreenController::OnSelect(ButtonID& button) {
    // Stored before the switch, so the product screen can read it on opening. The id is read at
    // the tap, so a taken-over placeholder gives its new theme.
    DataManager::Current().currentThemeId = button.id;
    stateManager->GoToProduct();
}

void ThemesScreenController::CatalogInitialized() {
    SetupThemes();
}

void ThemesScreenController::CatalogThemeLoaded(std::shared_ptr<Catalog::RDS::ThemeInfo> theme, float /*progress*/) {
    if (theme && theme->image) AddTheme(theme);
}

void ThemesScreenController::ShowCloseButton(bool show) {
    if (closeButton) closeButton->SetActive(show);
}

void ThemesScreenController::ShowBackToScanButton(bool show) {
    if (backToScanButton) backToScanButton->SetActive(show);
}

void ThemesScreenController::OnBackToScanCatalogButtonPressed() {
    stateManager->GoToScanCatalog();
    // Forgets the states visited before, so that going back from the camera view does not return
    // here.
    stateManager->ClearPreviousStack();
}

void ThemesScreenController::OnCloseButtonPressed() {
    stateManager->Back();
}

}  // namespace KIVO::App
