#pragma once

#include <string>
#include <vector>

#include "app/state_manager.h"
#include "engine/math.h"
#include "engine/scene/component.h"

namespace KIVO::UI {
class Button;
class Label;
}  // namespace KIVO::UI

namespace KIVO::App {

class BuildingModel;
class LikeButton;

/// Plays the building animations of the recognised spread's products one at a time, over the page in the camera,
/// with previous and next buttons and a like button. Losing the page returns to the scan screen.
class ProductScreenController final : public Component {
public:
    /// Camera mode: the model stands on the tracked page.
    static bool& IsAREnabled();

    Ref<StateManager> stateManager;
    Ref<SceneObject> animationHolder;  ///< what the page's pose moves
    Ref<BuildingModel> model;
    Ref<UI::Button> nextButton, previousButton;
    Ref<UI::Label> textProduct;
    Ref<SceneObject> comingSoon;
    Ref<LikeButton> likeButton;

    void OnBackButtonPressed();
    void OnPreviousAnimationButtonPressed();
    void OnNextAnimationButtonPressed();
    void OnFavouritesButtonPressed();
    void OnAnimationChangeHandler(bool trackingFound, std::vector<int> animationList);

    const std::vector<int>& List() const { return _list; }
    const std::string& CurrentAnimId() const { return _currentAnimId; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void EnableAR(bool enable);
    void SetList(std::vector<int> list);
    void Display(int index);
    void UpdateUIButtonsVisibility();

    std::vector<int> _list;
    int _index = 0;
    std::string _currentAnimId;
    Vec3 _smoothedPosition{0};
    Quat _smoothedRotation{1, 0, 0, 0};
    bool _hasPose = false;
};

}  // namespace KIVO::App
