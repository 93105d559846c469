#pragma once

#include <memory>

#include "engine/math.h"
#include "engine/scene/component.h"

namespace KIVO {
struct Sprite;
}
namespace KIVO::UI {
class CanvasGroup;
class Image;
class RectTransform;
}  // namespace KIVO::UI

namespace KIVO::App {

/// A panel with a spinner that turns in steps of 30 degrees, like a clock's hand, and fades in and out. The panel's
/// own image is its background; a canvas group on the same object fades it.
class LoadingPanel final : public Component {
public:
    enum class IndicatorType { Small = 0, Big = 1 };

    IndicatorType indicatorType = IndicatorType::Small;
    Ref<UI::CanvasGroup> canvasGroup;
    Ref<UI::RectTransform> loadingIndicator;  ///< the spinner
    bool showPanelBackground = false;
    float fadeDuration = 0.5f;  ///< seconds
    float showDelay = 0.3f;     ///< seconds before a delayed fade-in begins
    /// Turns a second; each step waits 1 ÷ (12 × this) seconds.
    float rotationSpeed = 1;
    /// The spinner's angles, in degrees, as the steps leave them.
    Vec3 loadingRotation{0};
    /// The spinner's picture, chosen by `indicatorType` when its image has none.
    std::shared_ptr<Sprite> loadingIndicatorSmall, loadingIndicatorBig;
    Ref<UI::Image> panelBackgroundImage, loadingIndicatorImage;

    /// `animated` fades over `fadeDuration`, after `showDelay` when it shows and is `delayed`. Hidden, the panel's
    /// object is inactive.
    void Show(bool show, bool animated, bool delayed);
    void ShowPanelBackground(bool show);
    /// One step now, and the next after each; in place of the steps already under way.
    void StartAnimation();
    void StopAnimation();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { StopAnimation(); }

private:
    void FindImages();
    void RotationStep();
};

}  // namespace KIVO::App
