#pragma once

#include <memory>

#include "engine/scene/component.h"

namespace KIVO {
class Camera;
class PostProcessLayer;
class PostProcessVolume;
class Texture;
}  // namespace KIVO
namespace KIVO::UI {
class RawImage;
}

namespace KIVO::App {

class Blur;

/// Snaps one blurred frame of a camera into a texture that a raw image shows, as the background behind a panel.
/// The volume and the layer on the camera's object are switched with the blur, so that the camera's grade goes with
/// it; the blur itself is applied to the frame's picture once the camera has drawn it.
class BlurSnapper final : public Component {
public:
    void TakeSnapshot();
    /// Switches the layer, the volume and the blur settings (enabled value and switch) together.
    void EnableBlurEffect(bool enable);
    /// A missing volume or layer comes from the camera's object; missing settings from the volume's object, added
    /// there with their defaults when it has none.
    void GatherReferences();

    Ref<Camera> cam;
    std::shared_ptr<Texture> renderTex;  ///< receives the one frame; its size is the snapshot's
    Ref<PostProcessVolume> blurerVolume;
    Ref<PostProcessLayer> blurerLayer;
    Ref<Blur> blurEffect;
    Ref<UI::RawImage> backgroundImage;

private:
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Component> Copy() const override { return std::make_unique<BlurSnapper>(*this); }

    Routine Snapshot();
    void SwitchEffects(bool on);
};

}  // namespace KIVO::App
