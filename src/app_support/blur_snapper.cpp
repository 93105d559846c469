#include "app_support/blur_snapper.h"

#include "app_support/blur_effect.h"
#include "engine/render/camera.h"
#include "engine/render/post_process.h"
#include "engine/render/texture.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"

namespace KIVO::App {

void BlurSnapper::OnEnable() {
    StartRoutine(Snapshot());
}

void BlurSnapper::OnDisable() {
    if (blurerVolume) blurerVolume->SetEnabled(false);
    if (blurEffect) {
        blurEffect->SetEnabled(false);
        blurEffect->active = false;
    }
    if (blurerLayer) blurerLayer->SetEnabled(false);
    if (cam) cam->targetTexture = nullptr;
}

void BlurSnapper::TakeSnapshot() {
    StartRoutine(Snapshot());
}

void BlurSnapper::GatherReferences() {
    if (cam && !blurerVolume) blurerVolume = cam->Object().GetComponent<PostProcessVolume>();
    if (cam && !blurerLayer) blurerLayer = cam->Object().GetComponent<PostProcessLayer>();
    if (blurerVolume && !blurEffect) blurEffect = &blurerVolume->Object().GetOrAddComponent<Blur>();
}

void BlurSnapper::SwitchEffects(bool on) {
    if (blurerLayer) blurerLayer->SetEnabled(on);
    if (blurerVolume) blurerVolume->SetEnabled(on);
    if (blurEffect) {
        blurEffect->SetEnabled(on);
        blurEffect->active = on;
    }
}

void BlurSnapper::EnableBlurEffect(bool enable) {
    GatherReferences();
    SwitchEffects(enable);
}

Routine BlurSnapper::Snapshot() {
    if (!cam || !renderTex) co_return;
    // Drawing into the texture would give the camera the texture's shape; the snapshot keeps the screen's.
    const float aspect = cam->Aspect();
    cam->targetTexture = renderTex;
    cam->SetAspect(aspect);
    GatherReferences();
    SwitchEffects(true);
    if (backgroundImage) backgroundImage->texture = renderTex;

    co_await EndOfFrame();  // the camera has drawn the frame into the texture's pixels
    // The camera may have gone meanwhile: Ref is null then.
    if (cam) {
        if (blurEffect && blurEffect->IsOn()) renderTex->SetPixels(RenderBlur(renderTex->Pixels(), *blurEffect));
        cam->targetTexture = nullptr;
    }
    SwitchEffects(false);
}

}  // namespace KIVO::App
