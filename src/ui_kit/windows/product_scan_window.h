#pragma once

#include <string>

#include "community/scanner/reader.h"
#include "engine/host/host.h"
#include "engine/routine.h"
#include "ui_kit/ui_stackable_element.h"

namespace KIVO::ProximityService {
class ProximityServiceManager;
}
namespace KIVO::UI {
class Button;
class Canvas;
class Label;
}  // namespace KIVO::UI

namespace KIVO::Core {

/// The screen's orientation and its four auto-rotation permissions, as a scan window found them.
struct ScreenSettings {
    ScreenOrientation orienttion = ScreenOrientation::AutoRotation;
    bool rotatePortrait = true, rotatePortraitUpsideDown = true, rotateLandscapeLeft = true,
         rotateLandscapeRight = true;
};

/// What both product-registration scan windows share: the camera scan with its instruction and hint, the portrait
/// lock and its undoing, the confirmation and the closing. The two deployments differ only in the redeem step and in
/// what they hand their caller, which the derived windows add.
class ProductScanWindow : public UiStackableElement {
public:
    static constexpr float SCAN_WAIT_TIME = 15;               ///< seconds without a scan before the hint
    static constexpr float CONFIRMATION_DISPLAY_TIME = 1.5f;  ///< seconds
    static constexpr const char* TEXT_SCAN = "Scan a KIVO QR code to discover\nunique set content";
    static constexpr const char* TEXT_HINT = "Be sure to aim your camera at the QR code found on your KIVO box!";
    static constexpr const char* TEXT_COMPLETE = "Scan complete, registering new product.";

    void SetContext(UIManager& uiManager) override;
    void Open() override;
    /// The window's canvas draws by `sortingOrder`, over its parent, and the confirmation one above it. The engine
    /// draws on one layer, so `sortingLayer` is kept only for the caller to read back.
    void SetSortingOrder(const std::string& sortingLayer, int sortingOrder);
    const std::string& SortingLayer() const { return _sortingLayer; }
    /// Calls the failure callback when there is one, then closes.
    void RegistrationFailed();
    void OnDecodedResult(const ProximityService::DecodeResult& result);

    /// Set by the template.
    Ref<ProximityService::ProximityServiceManager> _scanPage;
    Ref<UI::Canvas> _canvas, _scanConfirmationPopup;
    Ref<UI::Label> _instructionsText;
    Ref<UI::Button> _closeButton;

protected:
    void Start() override;
    void OnDisable() override;

    /// Takes the deployment's service from the root object when the window has none yet.
    virtual void TakeService() = 0;
    virtual void ForgetProduct() = 0;
    /// Redeems `code`, and answers through `Answered`.
    virtual void RedeemStep(const std::string& code) = 0;
    /// Hands the redeemed product to the success callback, when there is one.
    virtual void ReportRegistered() = 0;
    virtual void ReportFailed() = 0;
    /// The redeem step's end: the confirmation when `redeemed`, else the failure. An answer for an earlier opening,
    /// or one that comes after the window was closed, does nothing: closing pops the stack's top, which would then
    /// be some other window.
    void Answered(int opening, bool redeemed);
    int Opening() const { return _opening; }

private:
    static Routine WaitForScan(Ref<ProductScanWindow> self);
    static Routine ShowConfirmation(Ref<ProductScanWindow> self);
    void LockPortrait();
    void RestoreRotation();

    RoutineHandle _waitForScanCoroutine;
    ProximityService::DecodeResult _scanResult;
    ScreenSettings _formerRotation;
    /// Set from the opening's lock until the window is deactivated and the rotation given back.
    bool _rotationSaved = false;
    /// Counts openings, so that a late answer knows whether its opening is still on.
    int _opening = 0;
    std::string _sortingLayer;
};

}  // namespace KIVO::Core
