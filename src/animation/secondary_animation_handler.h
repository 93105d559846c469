#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/math.h"
#include "engine/routine.h"
#include "engine/scene/component.h"

namespace KIVO {
class Camera;
class Template;
}  // namespace KIVO

namespace KIVO::Animation {

/// The small camera-facing model that a few products show beside their building animation: loaded from the
/// packaged offline-animation templates, turned once each time it is shown, drawn by a camera of its own.
class SecondaryAnimationHandler final : public Component {
public:
    /// Makes sure the instance for this product exists; a request during a load is dropped.
    void PrepareCameraFacingSecondaryAnimation(const std::string& secondaryAnimationId);
    /// Always switches the secondary camera off first.
    void ShowCameraFacingSecondaryAnimation(const std::string& animId, bool show);
    void PositionCameraFacingSecondaryAnimation();

    /// The resource path of a template name: "OfflineAnimationsPrefabs/" + name + "/" + name.
    static std::string TemplatePath(const std::string& name);

    Ref<SceneObject> secondaryAnimCamera;  ///< the camera's object; active only while a model is shown
    Ref<SceneObject> cameraFacingSecondaryAnimation;
    /// The instance's parent; the instance takes its layer, which only the secondary camera draws.
    Ref<Transform> cameraFacingSecondaryAnimationHolder;
    /// Product id to template name: the lighthouse's lamp, on the first spread of the demo catalogue.
    std::map<std::string, std::string> listOfAnimationsWithSecondaryAnimations = {{"1001", "1001_Phone"}};
    bool isPreparingSecondaryAnimation = false;
    /// Whether the product screen is in AR mode; the scene gives it.
    std::function<bool()> isAREnabled;

    static constexpr Vec3 secondaryAnimBottomMostPos{0, -0.1664f, 0.0726f};
    static constexpr float adBannerOffsetY = 0.0314f;  ///< shift up while in AR mode
    static constexpr float TURN_SECONDS = 1.5f;

private:
    Routine Prepare(std::string templateName);
};

}  // namespace KIVO::Animation
