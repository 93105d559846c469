#pragma once

#include <vector>

#include "app/state_manager.h"
#include "engine/routine.h"
#include "engine/scene/component.h"

namespace KIVO::UI {
class Button;
class Image;
}  // namespace KIVO::UI

namespace KIVO::Core {
class Locale;
}

namespace KIVO::Animation {
class AnimationDisplayer;
class AnimationSystem;
class TrackingManager;
}  // namespace KIVO::Animation

namespace KIVO::App {

class BlurSnapper;
class LocalizeAndStyle;
class Screen;

/// The app's home: the camera view with a prompt to point it at the printed catalogue. It tracks pages while shown
/// and the network is up, asks once for the camera, tells when the camera may not be used or the device is offline,
/// and moves to the product screen as soon as a spread with products is recognised.
class ScanCatalogScreenController final : public Component {
public:
    static constexpr float SECONDS_BEFORE_REQUESTING_PERMISSION = 0.2f;
    static constexpr float SECONDS_BEFORE_CHECKING_PERMISSION_AGAIN = 0.1f;

    Ref<StateManager> stateManager;
    Ref<Animation::TrackingManager> trackingManager;
    Ref<Animation::AnimationDisplayer> animationDisplayer;
    Ref<Animation::AnimationSystem> animSystem;
    Ref<SceneObject> scanMessageObj, offlineMessageObj, noCamPermissionMessageObj;
    Ref<UI::Button> buttonFavouritesList;
    /// The prompt for a catalogue of the first and of the second half of the year; the catalogue's is shown.
    Ref<LocalizeAndStyle> scanCatalog1HLocalize, scanCatalog2HLocalize;
    Ref<UI::Image> catalogFlag;  ///< the chosen catalogue country's flag, on the country button
    /// Optional. Active, it covers the camera view with one blurred frame of it: while the device is offline, so that
    /// the view stands still behind the offline notice rather than look as if scanning went on.
    Ref<BlurSnapper> blurer;

    void OnThemesButtonPressed();
    void OnFavouritesButtonPressed();
    void OnForGrownupsButtonPressed();
    void OnCatalogChangeButtonPressed();
    void OnClickCameraPermissionSettings();

    void OnAnimationChangeHandler(bool trackingFound, std::vector<int> animationList);
    void ConnectionDropped();
    void ConnectionRestored();
    bool CameraActivated() const { return _cameraActivated; }

    /// The first showing asks for the camera, once, when the app may not use it yet.
    void HandlerOnShowComplete(Screen& screen);

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationPause(bool paused) override;

private:
    void CheckCameraPermission();
    void ActivateCamera();
    void UpdateScanCatalogText();
    /// The prompt's camera badge stands where its line begins: at the right in a right-to-left language.
    void PlacePromptBadge();
    void OnLanguageChanged(const Core::Locale& locale);
    void SetupFavouritesButton();
    void SetupCatalogFlag();
    Routine DelayedRequestPermission();
    Routine DelayedCheckHasUserAuthorizedCameraPermission();

    bool _cameraActivated = false;
    bool _cameraPermissionsPopupWasShown = false;
    RoutineHandle requestPermissionRoutine, checkAllowAgainRoutine;
};

}  // namespace KIVO::App
