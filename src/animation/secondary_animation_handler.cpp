/*
 * Loads a small extra model for the products listed in the map, keeps one instance of it and turns
 * it once on each showing. Preparing looks up the product's template and, unless that instance
 * exists already, destroys the old one and starts a routine that loads, instantiates and places
 * the new one. Showing works on the finished instance, so it does nothing visible while the load
 * still runs. The instance's name ties the two halves together.
 */
#include "animation/secondary_animation_handler.h"

#include "catalog_data/assets/ab_paths.h"
#include "engine/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/templates.h"
#include "engine/tween/tweens.h"

namespace KIVO::Animation {

std::string SecondaryAnimationHandler::TemplatePath(const std::string& name) {
    return Catalog::ABPaths::offlineAnimationsFolder + "/" + name + "/" + name;
}

void SecondaryAnimationHandler::PrepareCameraFacingSecondaryAnimation(const std::string& secondaryAnimationId) {
    if (isPreparingSecondaryAnimation) return;
    const auto row = listOfAnimationsWithSecondaryAnimations.find(secondaryAnimationId);
    if (row == listOfAnimationsWithSecondaryAnimations.end()) return;
    isPreparingSecondaryAnimation = true;
    if (cameraFacingSecondaryAnimation && cameraFacingSecondaryAnimation->Name() == row->second) {
        isPreparingSecondaryAnimation = false;
        return;
    }
    if (cameraFacingSecondaryAnimation) DestroyImmediate(*cameraFacingSecondaryAnimation);
    cameraFacingSecondaryAnimation = nullptr;
    StartRoutine(Prepare(row->second));
}

// The name is taken by value, because the routine goes on after the call that started it has
// returned.
Routine SecondaryAnimationHandler::Prepare(std::string templateName) {
    auto request = Resources().LoadAsync<Template>(TemplatePath(templateName));
    co_await request;
    std::shared_ptr<Template> prefab;
    try {
        prefab = request->Asset();
    } catch (const std::exception&) {
        // Nothing at that path: no secondary model, and a later display may try again.
    }
    if (prefab) {
        Transform* holder = cameraFacingSecondaryAnimationHolder.Get();
        SceneObject& instance = prefab->Instantiate(holder, false);
        // Preparing and showing compare this name with the map's template name to tell whose model
        // the instance is, so it must be exactly that.
        instance.SetName(templateName);
        if (holder) {
            // The layer is set on each object of the instance, inactive ones included, as setting
            // the root's alone would leave the parts on their own layers.
            for (SceneObject* part : instance.Subtree(true)) part->SetLayer(holder->Object().Layer());
        }
        instance.GetTransform().SetLocalPosition(Vec3(0));
        instance.GetTransform().SetLocalEulerAngles(Vec3(0));
        cameraFacingSecondaryAnimation = instance;
        PositionCameraFacingSecondaryAnimation();
    }
    // Reached after a failed load too; left set, the flag would turn away each later request.
    isPreparingSecondaryAnimation = false;
}

void SecondaryAnimationHandler::PositionCameraFacingSecondaryAnimation() {
    if (!cameraFacingSecondaryAnimation) return;
    cameraFacingSecondaryAnimation->GetTransform().SetLocalScale(Vec3(1));
    const bool ar = isAREnabled && isAREnabled();
    if (cameraFacingSecondaryAnimationHolder) {
        // In AR mode the height is -0.1664 + 0.0314 = -0.135, otherwise -0.1664.
        cameraFacingSecondaryAnimationHolder->SetLocalPosition(secondaryAnimBottomMostPos +
                                                               Vec3(0, ar ? adBannerOffsetY : 0, 0));
    }
}

void SecondaryAnimationHandler::ShowCameraFacingSecondaryAnimation(const std::string& animId, bool show) {
    if (secondaryAnimCamera) secondaryAnimCamera->SetActive(false);
    const auto row = listOfAnimationsWithSecondaryAnimations.find(animId);
    // The instance may still be another product's, or not loaded yet; the camera then stays off.
    if (row == listOfAnimationsWithSecondaryAnimations.end() || !cameraFacingSecondaryAnimation ||
        cameraFacingSecondaryAnimation->Name() != row->second) {
        return;
    }
    SceneObject& instance = *cameraFacingSecondaryAnimation;
    instance.SetActive(show);
    if (!show) return;
    PositionCameraFacingSecondaryAnimation();
    if (secondaryAnimCamera) secondaryAnimCamera->SetActive(true);
    // The turn below carries the instance's id, so a turn left from an earlier showing is found
    // here and ended before the rotation starts again from zero.
    KillTweens(instance.InstanceId(), true);
    instance.GetTransform().SetLocalEulerAngles(Vec3(0));
    Tweens::LocalRotate(instance.GetTransform(), {0, 360, 0}, TURN_SECONDS, true)
        .SetEase(Ease::InOutSine)
        .SetId(instance.InstanceId());
}

}  // namespace KIVO::Animation
