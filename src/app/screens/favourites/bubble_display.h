#pragma once

#include <optional>
#include <string>
#include <utility>

#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/tween/easing.h"

namespace KIVO {
class Camera;
class CameraBackground;
}  // namespace KIVO
namespace KIVO::UI {
class CanvasGroup;
class Image;
}  // namespace KIVO::UI
namespace KIVO::Animation {
class AnimationDisplayer;
}

namespace KIVO::App {

/// The favourites' full-screen view of one product: a coloured circle grows from the bubble whose play button was
/// pressed until it fills the screen, the favourites screen's title, close button and bubbles fade away, and the
/// product's building animation plays alone and looping in the 3D view over the circle. `Hide` reverses it and
/// unloads the animation. While `IsVisible` the favourites screen ignores removals, play requests and its close button.
class BubbleDisplay final : public Component {
public:
    /// The names of the scene's objects that carry the displayer and the 3D camera, looked up when not given.
    static constexpr const char* DISPLAYER_NAME = "AnimationDisplayer";
    static constexpr const char* CAMERA_NAME = "ARCamera";
    static constexpr const char* HOLDER_NAME = "AnimationHolder";

    // Scene values.
    /// The 3D camera, which also shows the device camera's picture. While the animation shows it draws after the
    /// favourites screen (order 2), clearing only depth, so that the model stands over the circle.
    Ref<Camera> arCamera;
    /// The circle that grows; it carries a `CanvasGroup` for its opacity and an `Image` whose colour changes.
    Ref<SceneObject> bubleBackground;
    Ref<Animation::AnimationDisplayer> animationDisplayer;
    Ref<UI::CanvasGroup> gridScroller, closeButtonFavourites, titleFavourites;
    /// The controls over the animation, the close control among them; active from the end of the growth to `Hide`.
    Ref<SceneObject> topUICanvas;
    /// What a page's pose moves in camera mode: the model stands at the origin of the free view while shown.
    Ref<Transform> animationHolder;

    float scaleExpanded = 20;
    float durationExpand = 0.9f;  ///< seconds
    Ease easingScaleExpand = Ease::InOutQuad;
    Color colorExpand = Color::Hex(0x8C5CFF);
    float colorChangeDurationExpand = 0.6f, colorChangeDelayExpand = 0.2f;  ///< seconds
    Ease easingColorExpand = Ease::OutQuad;
    float scaleShrink = 1.2f;
    float durationShrink = 0.3f;  ///< seconds
    Ease easingScaleShrink = Ease::InQuad;
    Color colorShrink = Color::Hex(0xFF4F6D);
    float colorChangeDurationShrink = 0.2f, colorChangeDelayShrink = 0;  ///< seconds
    Ease easingColorShrink = Ease::OutQuad;

    /// Grows from the bubble at world position `position`, then shows product `id`'s animation.
    void Show(const std::string& id, Vec3 position);
    /// Shrinks back and unloads the animation.
    void Hide();
    /// True from `Show` until `Hide`.
    bool IsVisible() const { return visible; }
    /// The circle stays active until its shrink after `Hide` ends.
    bool CircleActive() const;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;

private:
    void ShowAnimation();
    void FadeScreen(bool in);
    /// The camera's picture background: on the camera's object or below it; may be absent.
    CameraBackground* BackgroundPlane();

    Ref<CameraBackground> backgroundPlane;
    std::optional<std::pair<Vec3, Quat>> _holderPose;  ///< the holder's pose before the animation showed
    std::string _id;
    bool visible = false;
};

}  // namespace KIVO::App
