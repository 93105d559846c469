/*
 * Runs the product screen: each showing either resumes the product that was left for the
 * favourites or starts with a fresh list, and the models follow either the camera or the free
 * viewer's gestures. The displayer plays the list and reports back in two steps: a started load
 * names the product and asks for its header, and the activation then opens the like button. The
 * mode flag outlives hiding, and OnEnable, OnDisable and the back button branch on it, so the
 * set-up and the teardown of a mode have to mirror each other.
 */
#include "app/screens/product_screen_controller.h"

#include <charconv>

#include "animation/animation_displayer.h"
#include "animation/animation_system.h"
#include "animation/ar_components.h"
#include "animation/tracking_manager.h"
#include "animation/viewer_gestures.h"
#include "app/like_button.h"
#include "app_support/analytics_tracking_manager.h"
#include "app_support/connection_monitor.h"
#include "app_support/device_type_provider.h"
#include "base/log.h"
#include "catalog_data/rds/remote_data_service.h"
#include "engine/engine_local.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_options.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

namespace KIVO::App {
namespace {

constexpr const char* OFFLINE_THEME_PREFIX = "Offline-Theme-";
/// The width of the grown-up pictures that the favourites show, fetched ahead into the picture cache.
constexpr int FAVOURITE_PICTURE_WIDTH = 400;

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

/// The numbers among the texts, in order.
std::vector<int> Numbers(const std::vector<std::string>& texts) {
    std::vector<int> numbers;
    for (const std::string& text : texts) {
        int value = 0;
        // The whole text has to be a number that fits an int: "12" gives 12, while "12a", an empty
        // text or an overflowing number is left out, so the result can be shorter than the input.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size()) numbers.push_back(value);
    }
    return numbers;
}

}  // namespace

bool& ProductScreenController::IsAREnabled() {
    // The struct is local to this function, so its type differs from the one in ShowsFreeViewer
    // and the two flags do not share storage.
    struct Flag {
        bool value = false;
    };
    return EngineLocal<Flag>().value;
}

bool& ProductScreenController::ShowsFreeViewer() {
    struct Flag {
        bool value = false;
    };
    return EngineLocal<Flag>().value;
}

void ProductScreenController::Awake() {
    if (buttonLike) buttonLike->SetAcceptsTaps(false);
    Init();
    // Subscribed once here and not per showing; OnDisable leaves it in place, so the handler
    // itself has to sort out what concerns this screen.
    Animation::AnimationDisplayer::Shared().OnAnimationActivated.Subscribe(
        this, &ProductScreenController::OnAnimationActivatedHandler);
}

void ProductScreenController::Init() {
    using namespace Animation;
    transformSmoother = std::make_unique<TransformSmoother>(
        std::make_unique<FilteredPositionSmoother>(FilterOf<SimpleFloatAverageFilter, float>(), 7),
        std::make_unique<FilteredRotationSmoother>(FilterOf<SimpleQuaternionAverageFilter, Quat>(), 6));
}

bool ProductScreenController::IsOfflineTheme() const {
    return DataManager::Current().currentThemeId.starts_with(OFFLINE_THEME_PREFIX);
}

void ProductScreenController::OnEnable() {
    if (textProduct) textProduct->SetText("");
    Animation::AnimationDisplayer::Shared().OnAnimationStartedLoading.Subscribe(
        this, &ProductScreenController::OnAnimationStartedLoadingHandler);
    // The present state of the connection is applied by hand; the subscriptions further down are
    // for later changes. The mode flag still holds the last showing's value at this point.
    if (NetworkMonitor::HasNetworkConnection()) {
        ConnectionRestored();
    } else {
        ConnectionDropped();
        // Gone to the scan screen already, whose hiding of this one has run: nothing more to set up.
        if (!Object().ActiveInHierarchy()) return;
    }
    ConnectionMonitor::State& monitor = ConnectionMonitor::Shared();
    monitor.OnConnectionDropped.Subscribe(this, &ProductScreenController::ConnectionDropped);
    monitor.OnConnectionRestored.Subscribe(this, &ProductScreenController::ConnectionRestored);

    Animation::AnimationDisplayer& displayer = *animationDisplayer;
    displayer.SetIsStandaloneAnimation(false);
    displayer.Show(true);
    displayer.Enable(true);

    // Back from the favourites, currentAnimId still names the product that was showing. Without
    // one there is nothing to like; otherwise it resumes, in camera mode only while the page is
    // still tracked.
    if (stateManager->StateComingFromIs(StateManager::State::FAVOURITES)) {
        if (currentAnimId != displayer.CurrentStandaloneAnimationId()) displayer.HideStandaloneAnimation();
        if (currentAnimId.empty()) {
            ShowLikeButton(false);
        } else if (!IsAREnabled() || trackingManager->IsTracking()) {
            animSystem->Resume(currentAnimId);
            if (buttonLike) buttonLike->SetProduct({currentAnimId, currentProductHeader.name});
        } else {
            // The page went out of view meanwhile.
            displayer.Enable(false);
            stateManager->GoToScanCatalog();
            stateManager->ClearPreviousStack();
            return;
        }
    } else {
        // Any other way in starts afresh. A theme id means a theme's list; an empty one, which the
        // scan screen leaves behind after a recognition, means that the list comes from the
        // tracker.
        currentAnimId.clear();
        currentProductHeader = {};
        if (buttonLike) buttonLike->SetProduct({});
        const std::string& themeId = DataManager::Current().currentThemeId;
        if (!themeId.empty()) {
            const auto& analytics = AnalyticsTrackingManager::Instance();
            if (IsOfflineTheme()) {
                if (analytics) analytics->TrackStateTheme(themeId);
                if (auto theme = remoteDataService->GetThemeManager().GetOfflineTheme(themeId)) {
                    const std::vector<int> list = Numbers(theme->productIDs);
                    displayer.SetList(&list, true);
                }
            } else {
                const auto theme = remoteDataService->GetTheme(themeId);
                if (analytics) analytics->TrackStateTheme(theme ? theme->trackingName : themeId);
                const auto list = trackingManager->GetAnimationsForTheme(themeId);
                displayer.SetList(list ? &*list : nullptr, false);
            }
        }
    }

    // Sets the mode before the branch below reads it. From the scan screen it becomes camera mode,
    // from the themes free mode; from the favourites neither line applies and the earlier mode
    // stays.
    if (stateManager->StateComingFromIs(StateManager::State::SCAN_CATALOG)) EnableAR(true);
    if (stateManager->StateComingFromIs(StateManager::State::THEMES)) EnableAR(false);
    if (IsAREnabled()) {
        trackingManager->OnAnimationTransformation.Subscribe(this,
                                                             &ProductScreenController::AnimationTransformationHandler);
        trackingManager->OnAnimationChange.Subscribe(this, &ProductScreenController::OnAnimationChangeHandler);
    } else {
        for (Component* gesture : {static_cast<Component*>(riser.Get()), static_cast<Component*>(zoomer.Get()),
                                   static_cast<Component*>(spinner.Get())}) {
            if (gesture) gesture->SetEnabled(true);
        }
        // The pinch needs two fingers at once; OnDisable turns this off again.
        Input().multiTouchEnabled = true;
    }
    ShowsFreeViewer() = !IsAREnabled();
    UpdateFavouritesListButton();
    UpdateUIButtonsVisibility();
    displayer.Show(true);
}

void ProductScreenController::OnDisable() {
    Animation::AnimationDisplayer::Shared().OnAnimationStartedLoading.Unsubscribe(this);
    ConnectionMonitor::Shared().OnConnectionDropped.Unsubscribe(this);
    ConnectionMonitor::Shared().OnConnectionRestored.Unsubscribe(this);
    if (animationDisplayer) animationDisplayer->Enable(false);
    // Undoes what OnEnable set up for the same mode; a change of the flag in between would leave
    // the other mode's subscriptions or gestures in place.
    if (IsAREnabled()) {
        if (trackingManager) {
            trackingManager->OnAnimationTransformation.Unsubscribe(this);
            trackingManager->OnAnimationChange.Unsubscribe(this);
        }
    }
    if (animationDisplayer) animationDisplayer->Show(false);
    if (!IsAREnabled()) {
        Input().multiTouchEnabled = false;
        for (Component* gesture : {static_cast<Component*>(riser.Get()), static_cast<Component*>(zoomer.Get()),
                                   static_cast<Component*>(spinner.Get())}) {
            if (gesture) gesture->SetEnabled(false);
        }
    }
    ShowsFreeViewer() = false;
}

void ProductScreenController::EnableAR(bool enable) {
    IsAREnabled() = enable;
    // In camera mode the list comes with the next recognition, which this restart of the tracker brings.
    trackingManager->EnableCameraTracking(enable);
    UpdateUI(enable);
    if (arCamera) arCamera->UpdatePosition(enable);
    if (animationHolder) {
        // A pose left over from the page would otherwise carry over into the free viewer.
        animationHolder->GetTransform().SetPosition(Vec3(0));
        animationHolder->GetTransform().SetRotation(Quat(1, 0, 0, 0));
        // In camera mode the model waits for the page's first pose; the free viewer shows it at once.
        animationHolder->SetActive(!enable);
    }
}

void ProductScreenController::UpdateUI(bool isAREnabled) {
    SetActive(buttonThemes, !isAREnabled);
    SetActive(advertisment, isAREnabled);
}

void ProductScreenController::ShowNavigationButtons(bool show) {
    if (nextButton) nextButton->Object().SetActive(show);
    if (previousButton) previousButton->Object().SetActive(show);
}

void ProductScreenController::AnimationTransformationHandler(Vec3 position, Quat rotation) {
    if (!animationHolder) return;
    // The smoothed pose is set before the holder is activated, so that the model does not flash up
    // at the origin, where EnableAR put it.
    animationHolder->GetTransform().SetPosition(transformSmoother->GetSmoothedPosition(position));
    animationHolder->GetTransform().SetLocalRotation(transformSmoother->GetSmoothedRotation(rotation));
    animationHolder->SetActive(true);
}

void ProductScreenController::OnAnimationChangeHandler(bool trackingFound, const std::vector<int>& animationList) {
    Animation::AnimationDisplayer& displayer = *animationDisplayer;
    // Asked before SetList below, which makes this list the current one and would leave nothing to
    // compare with.
    if (displayer.IsNewList(&animationList)) animSystem->ClearLoadingQueue();
    if (!trackingFound) {
        // The tracker is subscribed to in camera mode, so this leads to the scan screen and not to
        // the themes.
        OnBackButtonPressed();
        return;
    }
    displayer.SetList(&animationList, false);
    const bool onlyHeavy = Animation::AnimationSystem::AnimListContainsOnlyHeavyAnimations(&animationList);
    // On a device that is not high-end, a list of heavy models only does not bring up the sign;
    // any other list without an available animation does. The sign has to be set before the
    // visibility update, which reads it to decide on the like button.
    if (!displayer.HasAvailableAnimations(animationList) && (Utils::IsHighEndDevice() || !onlyHeavy))
        SetActive(comingSoon, true);
    UpdateUIButtonsVisibility();
}

// An empty or absent list hides the arrows, the like button and the name; one product brings the
// name and the like button; two or more add the arrows. An active coming-soon sign suppresses the
// like button whatever the count.
void ProductScreenController::UpdateUIButtonsVisibility() {
    const auto& list = animationDisplayer->AnimationList();
    const size_t count = list ? list->size() : 0;
    ShowNavigationButtons(count > 1);
    ShowLikeButton(count >= 1 && !(comingSoon && comingSoon->ActiveSelf()));
    // The number's pill only while there is a product to name.
    if (textProduct) textProduct->GetTransform().Parent()->Object().SetActive(count >= 1);
}

void ProductScreenController::ShowLikeButton(bool show) {
    if (buttonLike) buttonLike->Object().SetActive(show);
}

void ProductScreenController::UpdateFavouritesListButton() {
    if (buttonFavouritesList) buttonFavouritesList->SetInteractable(!DataManager::Current().Favourites().empty());
}

void ProductScreenController::OnAnimationStartedLoadingHandler(const std::string& animId) {
    currentAnimId = animId;
    // Until the header arrives, the id stands in with an empty name, so that the like button does
    // not go on holding the previous product.
    currentProductHeader = {animId, ""};
    if (buttonLike) {
        buttonLike->SetAcceptsTaps(false);
        buttonLike->SetProduct(currentProductHeader);
    }
    if (textProduct) textProduct->SetText(EscapeRichText(animId));
    // The reply may come after this controller is gone, so the reference is tested before it is
    // used.
    Ref<ProductScreenController> self(*this);
    remoteDataService->GetProductHeader(
        animId,
        [self](const Catalog::RDS::ProductHeader* header) {
            if (self) self->OnProductHeaderReceived(header);
        },
        true);
}

void ProductScreenController::OnProductHeaderReceived(const Catalog::RDS::ProductHeader* header) {
    // Replies can arrive late: if the child has moved on from 101 to 102, the header for 101 is
    // dropped here.
    if (!header || header->productNumber != currentAnimId) return;
    currentProductHeader = {header->productNumber, header->name.value_or("")};
    if (buttonLike) {
        // The tap state belongs to the loading and activation handlers, so it is carried over
        // SetProduct unchanged.
        const bool accepts = buttonLike->AcceptsTaps();
        buttonLike->SetProduct(currentProductHeader);
        buttonLike->SetAcceptsTaps(accepts);
    }
    // Only fills the picture cache for the favourites screen.
    remoteDataService->GetProductGrownUpImage(header->productNumber, {}, FAVOURITE_PICTURE_WIDTH);
}

void ProductScreenController::OnAnimationActivatedHandler(const std::string& animId) {
    // This can also be called while the screen is hidden; a standalone animation must not replace
    // the product to resume.
    if (!animationDisplayer || animationDisplayer->IsStandaloneAnimation()) return;
    currentAnimId = animId;
    if (textProduct) textProduct->SetText(EscapeRichText(animId));
    // Products of the placeholder themes cannot be liked.
    if (buttonLike) buttonLike->SetAcceptsTaps(!IsOfflineTheme());
    Log::Info("Showing product " + animId);
}

void ProductScreenController::OnBackButtonPressed() {
    if (!IsAREnabled()) {
        OnBackToThemesButtonPressed();
        return;
    }
    animationDisplayer->SetList(nullptr, false);
    SetActive(comingSoon, false);
    stateManager->GoToScanCatalog();
    stateManager->ClearPreviousStack();
}

void ProductScreenController::OnBackToThemesButtonPressed() {
    animationDisplayer->SetList(nullptr, false);
    stateManager->GoToThemes();
    currentAnimId.clear();
    animationDisplayer->Reset();
    animSystem->ClearLoadingQueue();
}

void ProductScreenController::OnPreviousAnimationButtonPressed() {
    // Taps stay refused until the next product is activated, so that a like cannot land on a model
    // that is still on its way.
    if (buttonLike) buttonLike->SetAcceptsTaps(false);
    animationDisplayer->PlayPreviousAnimation();
}

void ProductScreenController::OnNextAnimationButtonPressed() {
    if (buttonLike) buttonLike->SetAcceptsTaps(false);
    animationDisplayer->PlayNextAnimation();
}

void ProductScreenController::OnFavouritesButtonPressed() {
    // Only the display is hidden: currentAnimId stays, which lets OnEnable resume the product on
    // the return.
    animationDisplayer->Show(false);
    stateManager->GoToFavourites();
}

void ProductScreenController::ConnectionDropped() {
    if (!IsAREnabled()) return;  // the free viewer's carousel shows its own sign
    // A hidden screen must not send the app away from wherever it is. OnEnable tests the same
    // condition after calling this, to learn whether the screen has been left.
    if (!Object().ActiveInHierarchy()) return;
    stateManager->GoToScanCatalog();
    stateManager->ClearPreviousStack();
}

void ProductScreenController::ConnectionRestored() {
    if (animationDisplayer) animationDisplayer->RetryUnloadedAnimation();
}

}  // namespace KIVO::App
