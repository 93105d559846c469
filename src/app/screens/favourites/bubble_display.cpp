/*
 * Runs a view that opens over the favourites screen and closes again. Show starts the circle's
 * growth and the screen's fade, and the end of the growth calls ShowAnimation, which changes the
 * camera, the holder's pose and the displayer. Hide puts those back at once, while its fades and
 * the shrink run on. The two can interrupt each other, so each kills the tweens of an object
 * before starting new ones on it. OnDisable brings either direction to its end state without
 * waiting.
 */
#include "app/screens/favourites/bubble_display.h"

#include "animation/animation_displayer.h"
#include "base/log.h"
#include "base/strings.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"

namespace KIVO::App {
namespace {

constexpr float CIRCLE_FADE_IN = 0.2f;   ///< seconds
constexpr float CIRCLE_FADE_OUT = 0.1f;  ///< seconds, at the end of the shrink
constexpr float SCREEN_FADE = 0.5f;      ///< seconds, for the title, close button and bubbles
constexpr float EXPANDED_CAMERA_ORDER = 2;

// The group owns the tween, so KillTweensOf(Owner(group)) finds it. The getter reads the present
// alpha, so a fade that replaces a half-finished one goes on from there.
Tween Fade(UI::CanvasGroup& group, float alpha, float seconds) {
    return Tweens::To(
        Owner(group), [&group] { return group.alpha; }, [&group](float a) { group.alpha = a; }, alpha, seconds);
}

// All four channels are tweened, so the target's alpha counts too; the circle's fade is separate,
// on its CanvasGroup.
Tween Tint(UI::Image& image, Color color, float seconds) {
    return Tweens::To(
        Owner(image), [&image] { return image.color.ToVec4(); }, [&image](Vec4 c) { image.color = Color::From(c); },
        color.ToVec4(), seconds);
}

}  // namespace

void BubbleDisplay::Awake() {
    if (bubleBackground) bubleBackground->SetActive(false);
}

// The loops do not stop at a match, so among several objects of the same name the last one found
// is taken.
void BubbleDisplay::Start() {
    // The scene's displayer and 3D camera, by their names, unless the scene gave them.
    if (!animationDisplayer)
        for (Animation::AnimationDisplayer* displayer : FindComponents<Animation::AnimationDisplayer>(true))
            if (displayer->Object().Name() == DISPLAYER_NAME) animationDisplayer = Ref(*displayer);
    if (!arCamera)
        for (Camera* camera : FindComponents<Camera>(true))
            if (camera->Object().Name() == CAMERA_NAME) arCamera = Ref(*camera);
    if (!animationHolder)
        for (SceneObject* root : RootObjects())
            if (SceneObject* holder = root->Name() == HOLDER_NAME ? root : root->FindDescendant(HOLDER_NAME))
                animationHolder = Ref(holder->GetTransform());
    BackgroundPlane();
}

bool BubbleDisplay::CircleActive() const {
    return bubleBackground && bubleBackground->ActiveSelf();
}

// The plane is kept once found. While there is none, each call searches again, so a camera or
// plane that comes after Start is still picked up.
CameraBackground* BubbleDisplay::BackgroundPlane() {
    if (!backgroundPlane && arCamera)
        if (auto* plane = arCamera->Object().GetComponentInChildren<CameraBackground>(true))
            backgroundPlane = Ref(*plane);
    return backgroundPlane.Get();
}

void BubbleDisplay::Show(const std::string& id, Vec3 position) {
    visible = true;
    _id = id;
    Input().multiTouchEnabled = true;  // the viewer's pinch needs a second finger

    if (bubleBackground) {
        Transform& circle = bubleBackground->GetTransform();
        // A shrink left over from Hide must end here, or its completion would switch the circle
        // off during the new growth.
        KillTweensOf(Owner(circle));
        circle.SetPosition(position);
        bubleBackground->SetActive(true);
        auto& group = bubleBackground->GetOrAddComponent<UI::CanvasGroup>();
        KillTweensOf(Owner(group));
        group.alpha = 0;
        Fade(group, 1, CIRCLE_FADE_IN);
        if (auto* image = bubleBackground->GetComponent<UI::Image>()) {
            KillTweensOf(Owner(*image));
            Tint(*image, colorExpand, colorChangeDurationExpand)
                .SetDelay(colorChangeDelayExpand)
                .SetEase(easingColorExpand);
        }
    }
    FadeScreen(false);
    if (bubleBackground) {
        // The growth starts from the scale the circle has now, which after a finished Hide is
        // scaleShrink. Without a circle there is no growth to wait for, so the animation shows at
        // once.
        Tweens::Scale(bubleBackground->GetTransform(), scaleExpanded, durationExpand)
            .SetEase(easingScaleExpand)
            .OnComplete({this, &BubbleDisplay::ShowAnimation});
    } else {
        ShowAnimation();
    }
}

void BubbleDisplay::ShowAnimation() {
    if (topUICanvas) topUICanvas->SetActive(true);
    if (CameraBackground* plane = BackgroundPlane()) plane->SetEnabled(false);  // no device picture behind the model
    if (arCamera) {
        arCamera->clear = CameraClear::Depth;
        arCamera->order = EXPANDED_CAMERA_ORDER;
    }
    // The pose is saved only while none is held; a second call before Hide would otherwise save
    // the origin as the pose to return to.
    if (animationHolder && !_holderPose) {
        _holderPose = {animationHolder->Position(), animationHolder->Rotation()};
        animationHolder->SetPosition(Vec3(0));
        animationHolder->SetRotation(NO_ROTATION);
    }
    if (!animationDisplayer) return;
    animationDisplayer->Show(true);
    animationDisplayer->Enable(true);
    // An id that is not a number opens the view without an animation; Hide closes it in the same
    // way.
    if (const std::optional<int> number = ParseInt(_id)) {
        animationDisplayer->DisplayStandaloneAnimation(*number);
    } else {
        Log::Warning("The favourite \"" + _id + "\" has no product number to show an animation of");
    }
}

void BubbleDisplay::Hide() {
    visible = false;
    Input().multiTouchEnabled = false;
    if (arCamera) {
        arCamera->clear = CameraClear::SolidColor;
        arCamera->order = 0;
    }
    if (CameraBackground* plane = BackgroundPlane()) plane->SetEnabled(true);
    if (topUICanvas) topUICanvas->SetActive(false);
    // No pose is held when Hide comes during the growth, before ShowAnimation has run, and the
    // holder then stays where it is.
    if (animationHolder && _holderPose) {
        animationHolder->SetPosition(_holderPose->first);
        animationHolder->SetRotation(_holderPose->second);
    }
    _holderPose.reset();
    FadeScreen(true);

    if (bubleBackground) {
        Transform& circle = bubleBackground->GetTransform();
        // Also stops a growth still under way, whose completion would call ShowAnimation after the
        // view has closed.
        KillTweensOf(Owner(circle));
        auto& group = bubleBackground->GetOrAddComponent<UI::CanvasGroup>();
        KillTweensOf(Owner(group));
        // The fade ends together with the shrink: with 0.3 s of shrink and 0.1 s of fade it waits
        // 0.2 s. A shrink shorter than the fade gives no delay rather than a negative one.
        Fade(group, 0, CIRCLE_FADE_OUT).SetDelay(std::max(0.0f, durationShrink - CIRCLE_FADE_OUT));
        if (auto* image = bubleBackground->GetComponent<UI::Image>()) {
            KillTweensOf(Owner(*image));
            Tint(*image, colorShrink, colorChangeDurationShrink)
                .SetDelay(colorChangeDelayShrink)
                .SetEase(easingColorShrink);
        }
        // The circle is switched off only when the shrink completes, so CircleActive stays true
        // after IsVisible has turned false.
        Tweens::Scale(circle, scaleShrink, durationShrink)
            .SetEase(easingScaleShrink)
            .OnComplete({this, [this] {
                             if (bubleBackground) bubleBackground->SetActive(false);
                         }});
    }
    if (animationDisplayer) {
        animationDisplayer->Enable(false);
        animationDisplayer->Show(false);
        animationDisplayer->UnloadCurrentStandaloneAnimation();
    }
}

void BubbleDisplay::FadeScreen(bool in) {
    for (const Ref<UI::CanvasGroup>& group : {gridScroller, closeButtonFavourites, titleFavourites}) {
        if (!group) continue;
        UI::CanvasGroup& g = *group;
        // A fade out still running would deactivate the object on completion, even after a fade in
        // had begun.
        KillTweensOf(Owner(g));
        if (in) {
            // The fade out left the object inactive, so it is activated before its alpha rises.
            g.Object().SetActive(true);
            Fade(g, 1, SCREEN_FADE);
        } else {
            Fade(g, 0, SCREEN_FADE).OnComplete({this, [&g] { g.Object().SetActive(false); }});
        }
    }
}

void BubbleDisplay::OnDisable() {
    // The screen is left with the view open or closing: put everything back at once, so nothing runs on and the
    // camera does not stay behind the screens.
    const bool wasShown = visible || CircleActive();
    // Hide clears `visible`, which is why wasShown is read before it. It restores the camera,
    // holder and displayer directly; the tweens it starts are killed below and their end values
    // set by hand.
    if (visible) Hide();
    if (!wasShown) return;
    KillTweensOf(Owner(*this));
    for (const Ref<UI::CanvasGroup>& group : {gridScroller, closeButtonFavourites, titleFavourites}) {
        if (!group) continue;
        KillTweensOf(Owner(*group));
        group->alpha = 1;
        group->Object().SetActive(true);
    }
    if (bubleBackground) {
        KillTweensOf(Owner(bubleBackground->GetTransform()));
        if (auto* g = bubleBackground->GetComponent<UI::CanvasGroup>()) KillTweensOf(Owner(*g));
        if (auto* image = bubleBackground->GetComponent<UI::Image>()) KillTweensOf(Owner(*image));
        // The killed shrink can no longer switch the circle off, so it is done here.
        bubleBackground->SetActive(false);
    }
}

}  // namespace KIVO::App
