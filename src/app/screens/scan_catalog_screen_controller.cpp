/*
 * Runs the scan screen: it keeps the camera tracker going while the screen is shown and online,
 * and moves on to the product screen when a spread is found. Two conditions, the camera permission
 * and the connection, decide between the scan prompt, the offline sign and the message about the
 * missing permission. The permission is looked at on showing, after a request and when the app
 * resumes; the connection is followed through the monitor's events. The order of subscribing and
 * of starting or stopping the tracker matters, since the tracker reports through the event that
 * this screen acts on.
 */
#include "app/screens/scan_catalog_screen_controller.h"

#include <fmt/format.h>

#include "animation/animation_displayer.h"
#include "animation/animation_system.h"
#include "animation/tracking_manager.h"
#include "app/data_manager.h"
#include "app/locale_tables.h"
#include "app/localization/localize_and_style.h"
#include "app/localization/text_helpers.h"
#include "app/localized_text.h"
#include "app/main_manager.h"
#include "app/screen.h"
#include "app/screens/catalog_change_screen_controller.h"
#include "app_support/blur_snapper.h"
#include "app_support/connection_monitor.h"
#include "app_support/device_type_provider.h"
#include "base/log.h"
#include "base/strings.h"
#include "catalog_data/assets/catalogue_app_config.h"
#include "core/localization/localization_manager.h"
#include "engine/engine.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "engine/ui/pieces.h"
#include "engine/ui/rect_transform.h"

namespace KIVO::App {
namespace {

constexpr float BADGE_SIZE = 160;  ///< canvas units, as the layout makes it

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

void ScanCatalogScreenController::Awake() {
    _cameraActivated = false;
    if (auto* screen = Object().GetComponent<Screen>())
        screen->OnShowComplete.Subscribe(this, &ScanCatalogScreenController::HandlerOnShowComplete);
}

void ScanCatalogScreenController::HandlerOnShowComplete(Screen& /*screen*/) {
    // The automatic request is made at most once in the controller's life; later ones come from
    // the settings button.
    if (_cameraPermissionsPopupWasShown) return;
    _cameraPermissionsPopupWasShown = true;
    if (!MainManager::HasCameraPermission()) requestPermissionRoutine = StartRoutine(DelayedRequestPermission());
}

void ScanCatalogScreenController::OnEnable() {
    UpdateScanCatalogText();
    if (const Ref<Core::LocalizationManager>& localization = Core::LocalizationManager::Instance())
        localization->OnLanguageChangedEvent.Subscribe(this, &ScanCatalogScreenController::OnLanguageChanged);
    ConnectionMonitor::State& monitor = ConnectionMonitor::Shared();
    monitor.OnConnectionDropped.Subscribe(this, &ScanCatalogScreenController::ConnectionDropped);
    monitor.OnConnectionRestored.Subscribe(this, &ScanCatalogScreenController::ConnectionRestored);
    // Tracking may have run unheard since its set-up, with a spread found already: a stop reports it lost while no
    // one listens, and the start recognises it afresh for this screen.
    trackingManager->EnableCameraTracking(false);
    trackingManager->OnAnimationChange.Subscribe(this, &ScanCatalogScreenController::OnAnimationChangeHandler);
    trackingManager->EnableCameraTracking(true);
    if (animationDisplayer) {
        animationDisplayer->Enable(false);
        animationDisplayer->Show(false);
    }
    // The messages go down first; the permission check and the connection handlers below then
    // raise what applies. With permission and a connection, for example, only the scan prompt ends
    // up active.
    SetActive(scanMessageObj, false);
    SetActive(offlineMessageObj, false);
    SetActive(noCamPermissionMessageObj, false);
    SetupFavouritesButton();
    SetupCatalogFlag();
    // Once the camera has been activated, later showings skip the check and leave the choice of
    // message to the connection handlers.
    if (!_cameraActivated) CheckCameraPermission();
    if (NetworkMonitor::HasNetworkConnection()) {
        ConnectionRestored();
    } else {
        ConnectionDropped();
    }
}

void ScanCatalogScreenController::OnDisable() {
    // Unsubscribed before the stop, so that the losses it reports do not reach this screen any more.
    ConnectionMonitor::Shared().OnConnectionDropped.Unsubscribe(this);
    ConnectionMonitor::Shared().OnConnectionRestored.Unsubscribe(this);
    trackingManager->OnAnimationChange.Unsubscribe(this);
    if (const Ref<Core::LocalizationManager>& localization = Core::LocalizationManager::Instance())
        localization->OnLanguageChangedEvent.Unsubscribe(this);
    // A waiting request or check must not wake up over another screen.
    requestPermissionRoutine.Stop();
    checkAllowAgainRoutine.Stop();
    trackingManager->EnableCameraTracking(false);
    // The next showing snaps afresh when it is offline, and shows the live view when it is not.
    if (blurer) blurer->Object().SetActive(false);
}

void ScanCatalogScreenController::OnApplicationPause(bool paused) {
    // The answer to the system's permission dialog, which pauses the app, is taken up when it resumes.
    if (!paused && Object().ActiveInHierarchy()) CheckCameraPermission();
}

void ScanCatalogScreenController::UpdateScanCatalogText() {
    // The year is the prompt's one argument, so that the child looks for the right catalogue; the half of the year
    // says whether it is the spring or the autumn one.
    const std::string year = Catalog::CatalogueAppConfigManager::GetCatalogYear();
    const std::string configured = Catalog::CatalogueAppConfigManager::GetCatalogYearPeriod();
    // Lower case makes "1HY" and "1hy" the same. Any other period than the two leaves both texts
    // and the badge as they are.
    const std::string period = ToLowerAscii(configured);
    Ref<LocalizeAndStyle> shown, hidden;
    std::string term;
    if (period == "1hy") {
        shown = scanCatalog1HLocalize, hidden = scanCatalog2HLocalize;
        term = "ScanScreen/OpenAndScan1HY";
    } else if (period == "2hy") {
        shown = scanCatalog2HLocalize, hidden = scanCatalog1HLocalize;
        term = "ScanScreen/OpenAndScan2HY";
    } else {
        Log::Warning("Not a valid catalog year period: " + configured);
        return;
    }
    if (shown) {
        // The year is in place before the term is set, so that the text is not built with a
        // missing argument.
        shown->SetArgs({year});
        shown->SetTerm(term);
        shown->SetStyle();
        shown->Object().SetActive(true);
    }
    if (hidden) hidden->Object().SetActive(false);
    PlacePromptBadge();
}

// Puts the badge at the side where reading starts and keeps the texts clear of it. Right to left,
// anchor and pivot go to 1 and the offset becomes -PADDING, which puts the badge's right edge
// PADDING inside the message's right edge.
void ScanCatalogScreenController::PlacePromptBadge() {
    const bool rtl = TextHelpers::IsRightToLeftLocale(AppLocale());
    if (!scanMessageObj) return;
    if (SceneObject* badge = scanMessageObj->FindDescendant("Badge")) {
        UI::RectTransform& rect = UI::RectOf(*badge);
        const float side = rtl ? 1.f : 0.f;
        rect.anchorMin = rect.anchorMax = {side, 0.5f};
        rect.pivot = {side, 0.5f};
        rect.SetAnchoredPosition({rtl ? -UI::Theme::PADDING : UI::Theme::PADDING, 0});
    }
    // The room on the badge's side: the margin, the badge's 160 and a gap. Both texts get it, the
    // hidden one too, so either is in place when it is shown.
    const float badgeSide = UI::Theme::PADDING + BADGE_SIZE + UI::Theme::SPACING;
    for (const Ref<LocalizeAndStyle>& text : {scanCatalog1HLocalize, scanCatalog2HLocalize}) {
        if (!text) continue;
        ui::Fill(text->Object())
            .Stretch(rtl ? UI::Theme::PADDING : badgeSide, UI::Theme::PADDING / 2, rtl ? badgeSide : UI::Theme::PADDING,
                     UI::Theme::PADDING / 2);
    }
}

void ScanCatalogScreenController::OnLanguageChanged(const Core::Locale& /*locale*/) {
    PlacePromptBadge();  // the prompt's texts follow the language themselves
}

void ScanCatalogScreenController::SetupFavouritesButton() {
    if (buttonFavouritesList) buttonFavouritesList->SetInteractable(!DataManager::Current().Favourites().empty());
}

void ScanCatalogScreenController::SetupCatalogFlag() {
    if (!catalogFlag) return;
    // The flag comes from the stored catalogue locale, not from AppLocale, which gives the prompt
    // its direction.
    const auto flag = CountriesMapper::Packaged().FlagOf(CatalogChangeScreenController::GetCatalogLocaleFromStorage());
    if (!flag) return;  // the picture stays
    catalogFlag->sprite = flag;
    catalogFlag->Object().SetActive(true);
}

void ScanCatalogScreenController::CheckCameraPermission() {
    // Taken back first and raised again only by ActivateCamera, so a permission withdrawn while
    // the app was paused brings up the message.
    _cameraActivated = false;
    if (MainManager::HasCameraPermission()) ActivateCamera();
    if (!_cameraActivated) SetActive(noCamPermissionMessageObj, true);
}

void ScanCatalogScreenController::ActivateCamera() {
    _cameraActivated = true;
    SetActive(noCamPermissionMessageObj, false);
    // One or the other goes up, by the connection at this moment.
    SetActive(offlineMessageObj, !NetworkMonitor::HasNetworkConnection());
    SetActive(scanMessageObj, NetworkMonitor::HasNetworkConnection());
}

Routine ScanCatalogScreenController::DelayedRequestPermission() {
    co_await NextFrame();
    co_await Seconds(SECONDS_BEFORE_REQUESTING_PERMISSION);
    // The permission may have been granted during the wait; then there is nothing to ask.
    if (MainManager::HasCameraPermission()) co_return;
    Engine::Current().GetHost().RequestPermission(CAMERA_PERMISSION_NAME);
    // The request's answer is not awaited here, so a second routine looks after a while whether
    // the permission has come.
    checkAllowAgainRoutine = StartRoutine(DelayedCheckHasUserAuthorizedCameraPermission());
}

Routine ScanCatalogScreenController::DelayedCheckHasUserAuthorizedCameraPermission() {
    // Looks once and does not repeat; a later answer is picked up by OnApplicationPause when the
    // app resumes.
    co_await Seconds(SECONDS_BEFORE_CHECKING_PERMISSION_AGAIN);
    if (MainManager::HasCameraPermission()) {
        ActivateCamera();
    } else {
        Log::Info("NO PERMISSION, GO BACK to your ROOM!");
    }
}

void ScanCatalogScreenController::OnClickCameraPermissionSettings() {
    // The permission may have been given in the meantime, in which case no new request is made.
    if (MainManager::HasCameraPermission()) {
        ActivateCamera();
        return;
    }
    Engine::Current().GetHost().RequestPermission(CAMERA_PERMISSION_NAME);
    checkAllowAgainRoutine = StartRoutine(DelayedCheckHasUserAuthorizedCameraPermission());
}

void ScanCatalogScreenController::ConnectionDropped() {
    SetActive(scanMessageObj, false);
    // Without an active camera the missing permission is the message to show, so the offline sign
    // stays down.
    SetActive(offlineMessageObj, _cameraActivated);
    if (blurer) blurer->Object().SetActive(true);  // snaps one blurred frame of the camera view as it wakes
    trackingManager->EnableCameraTracking(false);
}

void ScanCatalogScreenController::ConnectionRestored() {
    SetActive(scanMessageObj, _cameraActivated);
    SetActive(offlineMessageObj, false);
    if (blurer) blurer->Object().SetActive(false);  // the live view again, the blur's effects off
    trackingManager->EnableCameraTracking(true);
}

void ScanCatalogScreenController::OnAnimationChangeHandler(bool trackingFound, std::vector<int> animationList) {
    if (!trackingFound) {
        if (animationDisplayer) {
            // Losing the page drops the list and the coming-soon sign, so that neither outlives
            // the spread.
            animationDisplayer->SetList(nullptr, false);
            animationDisplayer->ShowComingSoonAnimation(false);
        }
        return;
    }
    // The product screen takes an empty theme id to mean that its list comes from the tracker; a
    // leftover id would make it load that theme's list first.
    DataManager::Current().currentThemeId.clear();
    // A spread of heavy models only stays unshown on a device that could not play them.
    if (!Utils::IsHighEndDevice() && Animation::AnimationSystem::AnimListContainsOnlyHeavyAnimations(&animationList))
        return;
    Log::Info(fmt::format("A spread with {} products: on to the product screen", animationList.size()));
    // Coming from the scan screen is also what puts the product screen into camera mode.
    stateManager->GoToProduct();
}

void ScanCatalogScreenController::OnThemesButtonPressed() {
    if (animationDisplayer) animationDisplayer->ShowComingSoonAnimation(false);
    trackingManager->EnableCameraTracking(false);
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
