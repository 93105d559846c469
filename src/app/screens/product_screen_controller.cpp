#include "app/screens/product_screen_controller.h"

#include <fmt/format.h>

#include "app/app_texts.h"
#include "app/building_model.h"
#include "app/data_manager.h"
#include "app/like_button.h"
#include "app/page_tracking.h"
#include "app/placeholder_catalogue.h"
#include "app_support/analytics_tracking_manager.h"
#include "base/log.h"
#include "engine/engine_local.h"
#include "engine/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/text/text_options.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "vision/ar/target_components.h"

namespace KIVO::App {
namespace {

/// How quickly the model follows the page: the share of the way it goes in a sixtieth of a second. Lower is
/// steadier and later.
constexpr float FOLLOW = 0.35f;

constexpr const char* OFFLINE_THEME_PREFIX = "Offline-Theme-";
/// Scene units before the parked camera, and degrees that the model's top is tilted towards it.
constexpr Vec3 FREE_VIEW_PLACE{0, -4, 38};
constexpr float FREE_VIEW_TILT = -28;

void SetActive(const Ref<SceneObject>& object, bool active) {
    if (object) object->SetActive(active);
}

}  // namespace

bool& ProductScreenController::IsAREnabled() {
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

void ProductScreenController::OnEnable() {
    if (textProduct) textProduct->SetText("");
    _currentAnimId.clear();
    if (stateManager->StateComingFromIs(StateManager::State::SCAN_CATALOG)) EnableAR(true);
    if (stateManager->StateComingFromIs(StateManager::State::THEMES)) EnableAR(false);
    _list.clear();
    SetActive(comingSoon, false);
    SetActive(animationHolder, false);
    _hasPose = false;
    if (IsAREnabled()) {
        if (PageTracking* tracking = PageTracking::Instance())
            tracking->onAnimationChange.Subscribe(this, &ProductScreenController::OnAnimationChangeHandler);
    } else {
        // A theme's products in the free viewer; an empty theme id after scanning leaves the list to page tracking.
        const std::string& theme = DataManager::Current().currentThemeId;
        if (theme.starts_with(OFFLINE_THEME_PREFIX)) {
            if (const auto& analytics = AnalyticsTrackingManager::Instance()) analytics->TrackStateTheme(theme);
            SetList(theme == std::string(OFFLINE_THEME_PREFIX) + "0" ? PlaceholderCatalogue::Packaged().AllProducts()
                                                                     : std::vector<int>{});
        }
        SetActive(animationHolder, !_list.empty());
    }
    if (themesButton) themesButton->SetActive(!IsAREnabled());
    ShowsFreeViewer() = !IsAREnabled();
    UpdateUIButtonsVisibility();
}

void ProductScreenController::OnDisable() {
    ShowsFreeViewer() = false;
    if (PageTracking* tracking = PageTracking::Instance()) tracking->onAnimationChange.Unsubscribe(this);
    SetActive(animationHolder, false);
}

void ProductScreenController::EnableAR(bool enable) {
    IsAREnabled() = enable;
    // The list comes with the next recognition, which a restart of the tracker brings.
    if (PageTracking* tracking = PageTracking::Instance()) tracking->EnableCameraTracking(enable);
    if (!animationHolder) return;
    // In the free viewer the model stands before the parked camera, its top tilted towards it.
    animationHolder->GetTransform().SetPosition(enable ? Vec3(0) : FREE_VIEW_PLACE);
    animationHolder->GetTransform().SetRotation(
        enable ? Quat(1, 0, 0, 0) : AngleAxis(FREE_VIEW_TILT, Vec3(1, 0, 0)) * AngleAxis(30, VEC_UP));
}

void ProductScreenController::OnAnimationChangeHandler(bool trackingFound, std::vector<int> animationList) {
    if (!trackingFound) {
        OnBackButtonPressed();
        return;
    }
    SetList(std::move(animationList));
}

void ProductScreenController::SetList(std::vector<int> list) {
    if (list == _list && model && model->ProductNumber() > 0) {
        UpdateUIButtonsVisibility();
        return;
    }
    _list = std::move(list);
    _index = 0;
    if (_list.empty()) {
        if (model) model->Clear();
        _currentAnimId.clear();
        SetActive(comingSoon, true);
    } else {
        SetActive(comingSoon, false);
        Display(0);
    }
    UpdateUIButtonsVisibility();
}

void ProductScreenController::Display(int index) {
    if (_list.empty()) return;
    _index = (index % static_cast<int>(_list.size()) + static_cast<int>(_list.size())) % static_cast<int>(_list.size());
    const int product = _list[_index];
    _currentAnimId = std::to_string(product);
    const std::string name = PlaceholderCatalogue::Packaged().ProductName(product, AppTexts::Current().Language());
    // A product's name comes from outside the app: drawn as it stands, never read for tags.
    if (textProduct) textProduct->SetText(EscapeRichText(name.empty() ? _currentAnimId : name));
    if (const auto& analytics = AnalyticsTrackingManager::Instance()) analytics->TrackStateProduct(_currentAnimId);
    if (model) model->Play(product);
    // Products of the placeholder themes cannot be liked.
    const bool offline = !IsAREnabled() && DataManager::Current().currentThemeId.starts_with(OFFLINE_THEME_PREFIX);
    if (likeButton) likeButton->SetProduct(offline ? ProductHeader{} : ProductHeader{_currentAnimId, name});
    Log::Info(fmt::format("Showing product {}", product));
}

void ProductScreenController::UpdateUIButtonsVisibility() {
    const bool several = _list.size() > 1;
    if (nextButton) nextButton->Object().SetActive(several);
    if (previousButton) previousButton->Object().SetActive(several);
    if (likeButton) likeButton->Object().SetActive(!_list.empty() && !(comingSoon && comingSoon->ActiveSelf()));
    // The name's pill only while there is a name to show.
    if (textProduct) textProduct->GetTransform().Parent()->Object().SetActive(!_list.empty());
}

void ProductScreenController::Update() {
    if (!IsAREnabled() || !animationHolder) return;
    PageTracking* tracking = PageTracking::Instance();
    Vision::TargetBehaviour* page = tracking ? tracking->TrackedPage() : nullptr;
    if (!page) return;
    // The model stands in the middle of the spread, on the fold: half a page inwards from the page tracked.
    const Transform& pose = page->GetTransform();
    const bool leftPage = !page->TargetName().empty() && (page->TargetName().back() - '0') % 2 == 0;
    const Vec3 centre = pose.Position() + pose.Rotation() * Vec3((leftPage ? 0.5f : -0.5f) * page->Width(), 0, 0);
    const float follow = 1 - std::pow(1 - FOLLOW, Time().deltaTime * 60);
    _smoothedPosition = _hasPose ? glm::mix(_smoothedPosition, centre, follow) : centre;
    _smoothedRotation = _hasPose ? glm::slerp(_smoothedRotation, pose.Rotation(), follow) : pose.Rotation();
    _hasPose = true;
    animationHolder->GetTransform().SetPosition(_smoothedPosition);
    animationHolder->GetTransform().SetRotation(_smoothedRotation);
    animationHolder->SetActive(!_list.empty());
}

void ProductScreenController::OnBackButtonPressed() {
    if (!IsAREnabled()) {
        OnBackToThemesButtonPressed();
        return;
    }
    _list.clear();
    if (model) model->Clear();
    SetActive(comingSoon, false);
    stateManager->GoToScanCatalog();
    stateManager->ClearPreviousStack();
}

void ProductScreenController::OnBackToThemesButtonPressed() {
    _list.clear();
    if (model) model->Clear();
    _currentAnimId.clear();
    stateManager->GoToThemes();
}

void ProductScreenController::OnPreviousAnimationButtonPressed() {
    Display(_index - 1);
}
void ProductScreenController::OnNextAnimationButtonPressed() {
    Display(_index + 1);
}
void ProductScreenController::OnFavouritesButtonPressed() {
    stateManager->GoToFavourites();
}

}  // namespace KIVO::App
