#include "app/screens/scan_catalog_screen_controller.h"

#include <fmt/format.h>

#include "app/app_texts.h"
#include "app/data_manager.h"
#include "app/main_manager.h"
#include "app/page_tracking.h"
#include "base/log.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace KIVO::App {
namespace {

void EnableCameraTracking(bool enable) {
    if (PageTracking* tracking = PageTracking::Instance()) tracking->EnableCameraTracking(enable);
}

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void ScanCatalogScreenController::OnEnable() {
    UpdateScanCatalogText();
    if (PageTracking* tracking = PageTracking::Instance()) {
        tracking->onAnimationChange.Subscribe(this, &ScanCatalogScreenController::OnAnimationChangeHandler);
    }
    SetActive(scanMessageObj, false);
    SetActive(offlineMessageObj, false);
    SetActive(noCamPermissionMessageObj, false);
    SetupFavouritesButton();
    if (!_cameraActivated) CheckCameraPermission();
    _online = Online();
    if (_online) {
        ConnectionRestored();
    } else {
        ConnectionDropped();
    }
    if (!_cameraPermissionsPopupWasShown) {
        _cameraPermissionsPopupWasShown = true;
        if (!MainManager::HasCameraPermission()) StartRoutine(DelayedRequestPermission());
    }
}

void ScanCatalogScreenController::OnDisable() {
    // Unsubscribed before the stop, so that the losses it reports do not reach this screen any more.
    if (PageTracking* tracking = PageTracking::Instance()) tracking->onAnimationChange.Unsubscribe(this);
    EnableCameraTracking(false);
}

void ScanCatalogScreenController::Update() {
    // The network monitor's events: the device's reachability, looked at once a frame.
    const bool online = Online();
    if (online == _online) return;
    _online = online;
    if (online) {
        ConnectionRestored();
    } else {
        ConnectionDropped();
    }
}

void ScanCatalogScreenController::OnApplicationPause(bool paused) {
    // The answer to the system's permission dialog, which pauses the app, is taken up when it resumes.
    if (!paused && Object().ActiveInHierarchy()) CheckCameraPermission();
}

bool ScanCatalogScreenController::Online() const {
    return Engine::Current().GetHost().NetworkReachability() != Reachability::NotReachable;
}

void ScanCatalogScreenController::UpdateScanCatalogText() {
    if (scanText) scanText->SetText(AppTexts::Current().Get("ScanScreen/OpenAndScan"));
}

void ScanCatalogScreenController::SetupFavouritesButton() {
    if (buttonFavouritesList) buttonFavouritesList->SetInteractable(!DataManager::Current().Favourites().empty());
}

void ScanCatalogScreenController::CheckCameraPermission() {
    _cameraActivated = false;
    if (MainManager::HasCameraPermission()) ActivateCamera();
    if (!_cameraActivated) SetActive(noCamPermissionMessageObj, true);
}

void ScanCatalogScreenController::ActivateCamera() {
    _cameraActivated = true;
    SetActive(noCamPermissionMessageObj, false);
    SetActive(offlineMessageObj, !_online);
    SetActive(scanMessageObj, _online);
}

Routine ScanCatalogScreenController::DelayedRequestPermission() {
    co_await NextFrame();
    co_await Seconds(SECONDS_BEFORE_REQUESTING_PERMISSION);
    if (MainManager::HasCameraPermission()) co_return;
    Engine::Current().GetHost().RequestPermission(CAMERA_PERMISSION_NAME);
    StartRoutine(DelayedCheckHasUserAuthorizedCameraPermission());
}

Routine ScanCatalogScreenController::DelayedCheckHasUserAuthorizedCameraPermission() {
    co_await Seconds(SECONDS_BEFORE_CHECKING_PERMISSION_AGAIN);
    if (MainManager::HasCameraPermission()) {
        ActivateCamera();
    } else {
        Log::Info("The camera may not be used yet");
    }
}

void ScanCatalogScreenController::OnClickCameraPermissionSettings() {
    if (MainManager::HasCameraPermission()) {
        ActivateCamera();
        return;
    }
    Engine::Current().GetHost().RequestPermission(CAMERA_PERMISSION_NAME);
    StartRoutine(DelayedCheckHasUserAuthorizedCameraPermission());
}

void ScanCatalogScreenController::ConnectionDropped() {
    SetActive(scanMessageObj, false);
    SetActive(offlineMessageObj, _cameraActivated);
    EnableCameraTracking(false);
}

void ScanCatalogScreenController::ConnectionRestored() {
    SetActive(scanMessageObj, _cameraActivated);
    SetActive(offlineMessageObj, false);
    EnableCameraTracking(true);
}

void ScanCatalogScreenController::OnAnimationChangeHandler(bool trackingFound, std::vector<int> animationList) {
    if (!trackingFound) return;
    DataManager::Current().currentThemeId.clear();
    Log::Info(fmt::format("A spread with {} products: on to the product screen", animationList.size()));
    stateManager->GoToProduct();
}

void ScanCatalogScreenController::OnThemesButtonPressed() {
    EnableCameraTracking(false);
    stateManager->GoToThemes();
}

void ScanCatalogScreenController::OnFavouritesButtonPressed() {
    stateManager->GoToFavourites();
}
void ScanCatalogScreenController::OnForGrownupsButtonPressed() {
    stateManager->GoToForGrownups();
}
void ScanCatalogScreenController::OnCatalogChangeButtonPressed() {
    stateManager->GoToCatalogChange();
}

}  // namespace KIVO::App
