#pragma once

#include <memory>
#include <string>
#include <vector>

#include "animation/pose_smoothing.h"
#include "app/data_manager.h"
#include "app/state_manager.h"
#include "engine/math.h"
#include "engine/scene/component.h"

namespace KIVO::UI {
class Button;
class Label;
}  // namespace KIVO::UI
namespace KIVO::Catalog::RDS {
class RemoteDataService;
struct ProductHeader;
}  // namespace KIVO::Catalog::RDS
namespace KIVO::Animation {
class AnimationDisplayer;
class AnimationSystem;
class ARCamera;
class Riser;
class Spinner;
class TrackingManager;
class Zoomer;
}  // namespace KIVO::Animation

namespace KIVO::App {

class LikeButton;

/// Plays the building animations of a list of products one at a time, with previous and next buttons, a like
/// button and a way to the favourites. In camera mode the list is the recognised spread's and the models stand on
/// the page; losing the page returns to the scan screen. In free mode the list is a theme's, seen from a parked
/// camera that the child turns and zooms.
class ProductScreenController final : public Component {
public:
    /// Camera mode; it survives hiding, so that a return from the favourites keeps the mode.
    static bool& IsAREnabled();
    /// The screen is shown in free mode: the camera's picture makes way for a stage.
    static bool& ShowsFreeViewer();

    Ref<Animation::AnimationSystem> animSystem;
    Ref<StateManager> stateManager;
    Ref<Catalog::RDS::RemoteDataService> remoteDataService;
    Ref<Animation::ARCamera> arCamera;
    Ref<Animation::TrackingManager> trackingManager;
    Ref<Animation::AnimationDisplayer> animationDisplayer;
    Ref<SceneObject> animationHolder;  ///< what the page's pose moves
    Ref<LikeButton> buttonLike;
    Ref<SceneObject> buttonThemes;  ///< only in free mode
    Ref<UI::Button> buttonFavouritesList;
    Ref<UI::Button> nextButton, previousButton;
    Ref<UI::Label> textProduct;
    Ref<SceneObject> advertisment;  ///< only in camera mode
    Ref<SceneObject> comingSoon;
    Ref<Animation::Zoomer> zoomer;
    Ref<Animation::Riser> riser;
    Ref<Animation::Spinner> spinner;

    void OnBackButtonPressed();
    void OnBackToThemesButtonPressed();
    void OnPreviousAnimationButtonPressed();
    void OnNextAnimationButtonPressed();
    void OnFavouritesButtonPressed();
    void OnAnimationChangeHandler(bool trackingFound, const std::vector<int>& animationList);
    void AnimationTransformationHandler(Vec3 position, Quat rotation);
    void OnAnimationStartedLoadingHandler(const std::string& animId);
    void OnAnimationActivatedHandler(const std::string& animId);
    void OnProductHeaderReceived(const Catalog::RDS::ProductHeader* header);
    void ConnectionDropped();
    void ConnectionRestored();

    const std::string& CurrentAnimId() const { return currentAnimId; }
    const ProductHeader& CurrentProductHeader() const { return currentProductHeader; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void Init();
    void EnableAR(bool enable);
    void UpdateUIButtonsVisibility();
    void ShowLikeButton(bool show);
    void UpdateFavouritesListButton();
    bool IsOfflineTheme() const;

    std::string currentAnimId;
    ProductHeader currentProductHeader;
    std::unique_ptr<Animation::TransformSmoother> transformSmoother;
};

}  // namespace KIVO::App
