#include "app/for_grownups/for_grownups_screen_controller.h"

#include "app/state_manager.h"
#include "base/log.h"
#include "core/io/settings_storage.h"
#include "core/localization/localization_manager.h"
#include "core/root/kivo_root.h"
#include "engine/scene/scene_object.h"
#include "ui_kit/veltrix_ui_service.h"

namespace KIVO::App {

/// Where the app keeps the language that the user chose; cleared so that no choice made in the kit's windows lasts.
constexpr const char* SAVED_DEVICE_LANGUAGE_KEY = "SavedDeviceLanguage";

void ForGrownupsScreenController::Awake() {
    _uiService = Core::KivoRoot::Instance()->veltrixUIService;
}

void ForGrownupsScreenController::OnEnable() {
    enterLocale = Core::LocalizationManager::Instance()->CurrentLocale();
    if (const auto service = _uiService.lock()) {
        service->ShowParentalGate([owner = Owner(this), this](Core::Result result) {
            if (owner.IsAlive()) ShowPolicyPanel(result);
        });
        return;
    }
    // Without the windows kit there is no gate to pass: the screen would stand empty, so it steps back.
    Log::Error("The for-grown-ups screen has no UI service; it steps back");
    StartRoutine(BackNextFrame(this));
}

Routine ForGrownupsScreenController::BackNextFrame(Ref<ForGrownupsScreenController> self) {
    co_await NextFrame();
    self->stateManager->Back();
}

void ForGrownupsScreenController::ShowPolicyPanel(Core::Result result) {
    const auto service = _uiService.lock();
    if (result == Core::Result::IsParent && service) {
        service->WindowClosed.Subscribe(this, &ForGrownupsScreenController::OnPolicyPanelClosed);
        service->OpenPolicyPanel();
    } else {
        stateManager->Back();
    }
}

void ForGrownupsScreenController::OnPolicyPanelClosed() {
    if (const auto service = _uiService.lock()) service->WindowClosed.Unsubscribe(this);
    stateManager->Back();
}

void ForGrownupsScreenController::OnDisable() {
    if (auto& localization = Core::LocalizationManager::Instance()) localization->ChangeLanguage(enterLocale);
    if (auto& root = Core::KivoRoot::Instance(); root && root->settingsStorage) {
        root->settingsStorage->SetString(SAVED_DEVICE_LANGUAGE_KEY, "");
    }
}

}  // namespace KIVO::App
