#include "app/screens/welcome_screen_controller.h"

#include "app/main_manager.h"
#include "core/root/kivo_root.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"

namespace KIVO::App {

void WelcomeScreenController::OnEnable() {
    if (loadingText) loadingText->Object().SetActive(false);
    StartRoutine(InitCo());
}

Routine WelcomeScreenController::InitCo() {
    UpdateCatalogLoadingProgress(0);
    co_await EndOfFrame();
    co_await EndOfFrame();
    MainManager* main = MainManager::Instance();
    if (main) main->DecideCatalogLocaleAndAppLanguage();
    if (loadingText) loadingText->Object().SetActive(true);
    co_await EndOfFrame();
    if (!main) co_return;
    main->InitAppCatalog([this] { OnInitialized(); }, [this](float p) { UpdateCatalogLoadingProgress(p); });
}

void WelcomeScreenController::UpdateCatalogLoadingProgress(float progress) {
    // The catalogue's download fills three quarters of the bar; its theme pictures the last.
    if (loadingIndicator) UI::RectOf(loadingIndicator->Object()).anchorMax.x = std::clamp(progress, 0.f, 1.f);
}

void WelcomeScreenController::OnInitialized() {
    if (Object().ActiveInHierarchy()) StartRoutine(GoToWarningScreen());
}

Routine WelcomeScreenController::GoToWarningScreen() {
    for (int frame = 0; frame < 10; ++frame) co_await EndOfFrame();
    // The in-house library's services must stand before the screens that use them.
    co_await Until([] {
        const Ref<Core::KivoRoot>& root = Core::KivoRoot::Instance();
        return !root || root->initialized;
    });
    stateManager->GoToWarning();
}

}  // namespace KIVO::App
