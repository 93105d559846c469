/*
 * Runs the app's start behind a progress bar. Enabling subscribes to the theme progress and starts
 * InitCo, which spreads the preparations over several frames and then hands two callbacks to the
 * main manager. Both kinds of progress feed the one bar, and completion starts the routine that
 * leads to the warning state.
 */
#include "app/screens/welcome_screen_controller.h"

#include "app/main_manager.h"
#include "core/root/kivo_root.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace KIVO::App {

void WelcomeScreenController::OnEnable() {
    if (MainManager* main = MainManager::Instance())
        main->catalogThemeLoaded.Subscribe(this, &WelcomeScreenController::OnCatalogThemesLoadingProgressUpdated);
    // Hidden until InitCo has decided the app's language.
    if (loadingText) loadingText->Object().SetActive(false);
    StartRoutine(InitCo());
}

void WelcomeScreenController::OnDisable() {
    if (MainManager* main = MainManager::Instance()) main->catalogThemeLoaded.Unsubscribe(this);
}

Routine WelcomeScreenController::InitCo() {
    UpdateCatalogLoadingProgress(Catalog::CatalogManager::LoadStage::AssetBundle, 0);
    co_await EndOfFrame();
    MainManager* main = MainManager::Instance();
    if (main) main->ClearFontAssetsData();
    co_await EndOfFrame();
    if (main) main->DecideCatalogLocaleAndAppLanguage();
    if (loadingText) loadingText->Object().SetActive(true);
    co_await EndOfFrame();
    if (!main) co_return;
    // The callbacks test a Ref instead of using `this`, since loading may end after the component
    // is gone.
    Ref<WelcomeScreenController> self(*this);
    main->InitAppCatalog(
        [self] {
            if (self) self->OnInitialized();
        },
        [self](float progress) {
            if (self) self->OnCatalogAssetBundleLoadingProgressUpdated(progress);
        });
}

void WelcomeScreenController::OnCatalogAssetBundleLoadingProgressUpdated(float progress) {
    UpdateCatalogLoadingProgress(Catalog::CatalogManager::LoadStage::AssetBundle, progress);
}

void WelcomeScreenController::OnCatalogThemesLoadingProgressUpdated(
    std::shared_ptr<Catalog::RDS::ThemeInfo> /*themeLoaded*/, float progress) {
    UpdateCatalogLoadingProgress(Catalog::CatalogManager::LoadStage::ThemesImages, progress);
}

void WelcomeScreenController::UpdateCatalogLoadingProgress(Catalog::CatalogManager::LoadStage loadStage,
                                                           float progress) {
    // Half the asset bundle gives 0.5 * 0.75 = 0.375; half the theme pictures give 0.75 + 0.5 *
    // 0.25 = 0.875.
    const float share =
        loadStage == Catalog::CatalogManager::LoadStage::AssetBundle ? progress * 0.75f : 0.75f + progress * 0.25f;
    if (loadingIndicator) UI::RectOf(loadingIndicator->Object()).anchorMax.x = std::clamp(share, 0.f, 1.f);
}

void WelcomeScreenController::OnInitialized() {
    // If loading ends while the screen is hidden, it does not pull the app to the warning.
    if (Object().ActiveInHierarchy()) StartRoutine(GoToWarningScreen());
}

Routine WelcomeScreenController::GoToWarningScreen() {
    for (int frame = 0; frame < 10; ++frame) co_await EndOfFrame();
    // The in-house library's services must stand before the screens that use them.
    co_await Until([] {
        // A missing root counts as ready; only one that exists and is not yet initialized holds
        // the screen back.
        const Ref<Core::KivoRoot>& root = Core::KivoRoot::Instance();
        return !root || root->initialized;
    });
    stateManager->GoToWarning();
}

}  // namespace KIVO::App
