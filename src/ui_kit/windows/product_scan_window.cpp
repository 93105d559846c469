/*
 * Takes a product scan from the camera to the closing of the window. Open starts the camera and a
 * hint timer, and a decoded code goes to the derived window's redeem step, which comes back
 * through Answered. From there a success shows the confirmation, reports and closes, while a
 * failure reports and closes at once. Screen rotation is locked on opening and given back in
 * OnDisable.
 */
#include "ui_kit/windows/product_scan_window.h"

#include "community/scanner/proximity_service_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/label.h"
#include "ui_kit/safe_area.h"
#include "ui_kit/ui_manager.h"

namespace KIVO::Core {

void ProductScanWindow::SetContext(UIManager& uiManager) {
    UiStackableElement::SetContext(uiManager);
    if (auto* safeArea = Object().GetComponent<SafeAreaElement>()) safeArea->Init(uiManager.GetCanvasSafeAreaHelper());
}

void ProductScanWindow::Start() {
    // Dropping earlier subscriptions first keeps one press from closing more than once.
    _closeButton->onClick.Clear();
    _closeButton->onClick.Subscribe(Owner(this), [this] { Close(); });
}

void ProductScanWindow::Open() {
    UiStackableElement::Open();
    // Counted up before the scan starts, so a redeem step begun in opening 1 that answers during
    // opening 2 no longer matches.
    ++_opening;
    if (!_canvas) _canvas = Object().GetComponent<UI::Canvas>();
    TakeService();
    // ShowConfirmation turns this on and does not turn it off, so it may still be active from the
    // last opening.
    if (_scanConfirmationPopup) _scanConfirmationPopup->Object().SetActive(false);
    ForgetProduct();
    _scanPage->ScanCode([owner = Owner(this), this](const ProximityService::DecodeResult& result) {
        if (owner.IsAlive()) OnDecodedResult(result);
    });
    _scanPage->OpenCamera();
    // A timer left from an opening 10 seconds ago would otherwise show its hint 5 seconds into
    // this one.
    _waitForScanCoroutine.Stop();
    _waitForScanCoroutine = StartRoutine(WaitForScan(this));
    _instructionsText->SetText(TEXT_SCAN);
    LockPortrait();
}

Routine ProductScanWindow::WaitForScan(Ref<ProductScanWindow> self) {
    co_await Seconds(SCAN_WAIT_TIME);
    self->_instructionsText->SetText(TEXT_HINT);
}

void ProductScanWindow::OnDecodedResult(const ProximityService::DecodeResult& result) {
    // Stopped first, or the hint could replace the completion text while the code is being
    // redeemed.
    _waitForScanCoroutine.Stop();
    _waitForScanCoroutine = {};
    _instructionsText->SetText(TEXT_COMPLETE);
    _scanResult = result;
    _scanPage->CloseCamera();
    RedeemStep(_scanResult.text);
}

void ProductScanWindow::Answered(int opening, bool redeemed) {
    if (opening != _opening || !Object().ActiveSelf()) return;
    if (!redeemed) {
        RegistrationFailed();
        return;
    }
    StartRoutine(ShowConfirmation(this));
}

Routine ProductScanWindow::ShowConfirmation(Ref<ProductScanWindow> self) {
    if (self->_scanConfirmationPopup) self->_scanConfirmationPopup->Object().SetActive(true);
    co_await Seconds(CONFIRMATION_DISPLAY_TIME);
    // The caller's callback sees the window still on the stack; the routine ends with the window's object.
    self->ReportRegistered();
    // The callback may have destroyed the window, so the reference is tested again before closing.
    if (self) self->Close();
}

void ProductScanWindow::RegistrationFailed() {
    ReportFailed();
    Close();
}

void ProductScanWindow::SetSortingOrder(const std::string& sortingLayer, int sortingOrder) {
    _sortingLayer = sortingLayer;
    if (!_canvas) _canvas = Object().GetComponent<UI::Canvas>();
    if (_canvas) {
        // With a sortingOrder of 10 the window draws at 10 and the confirmation at 11.
        _canvas->overrideSorting = true;
        _canvas->sortingOrder = sortingOrder;
    }
    if (_scanConfirmationPopup) {
        _scanConfirmationPopup->overrideSorting = true;
        _scanConfirmationPopup->sortingOrder = sortingOrder + 1;
    }
}

void ProductScanWindow::LockPortrait() {
    Host& host = CurrentHost();
    const RotationSettings& now = host.Rotation();
    // A second opening without a close in between keeps what the first one found.
    if (!_rotationSaved) {
        // Has to be copied before SetRotation below replaces these values.
        _formerRotation = {now.orientation, now.toPortrait, now.toPortraitUpsideDown, now.toLandscapeLeft,
                           now.toLandscapeRight};
        _rotationSaved = true;
    }
    host.SetRotation({.orientation = ScreenOrientation::Portrait,
                      .toPortrait = true,
                      .toPortraitUpsideDown = false,
                      .toLandscapeLeft = false,
                      .toLandscapeRight = false});
}

// Deactivation ends every opening, so undoing the lock here does not depend on how the window was
// closed.
void ProductScanWindow::OnDisable() {
    _waitForScanCoroutine.Stop();
    RestoreRotation();
}

void ProductScanWindow::RestoreRotation() {
    if (!_rotationSaved) return;
    // Clearing the flag makes a second call do nothing and lets the next opening save afresh.
    _rotationSaved = false;
    const ScreenSettings& former = _formerRotation;
    CurrentHost().SetRotation({.orientation = former.orienttion,
                               .toPortrait = former.rotatePortrait,
                               .toPortraitUpsideDown = former.rotatePortraitUpsideDown,
                               .toLandscapeLeft = former.rotateLandscapeLeft,
                               .toLandscapeRight = former.rotateLandscapeRight});
}

}  // namespace KIVO::Core
