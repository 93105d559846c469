#pragma once

#include "engine/math.h"
#include "engine/scene/component.h"

namespace KIVO {

/// Sunlight along its object's z axis. A camera uses the first four that are enabled; with none, a warm key light
/// from the upper left, a cool fill from the right and a back light light the scene.
class Light final : public Component {
public:
    static constexpr int MAX_LIGHTS = 4;

    Color color = Color::White();  ///< sRGB
    float intensity = 1;           ///< 1 lights a white surface that faces it fully

private:
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Component> Copy() const override { return std::make_unique<Light>(*this); }

    size_t _place = 0;
};

/// The light that comes from everywhere: from the sky onto surfaces that face up, from the ground onto those that face
/// down. Part of the running engine.
struct AmbientLight {
    Color sky = Color::Hex(0xB8C8E0);
    Color ground = Color::Hex(0x6A5E58);
    float intensity = 0.55f;

    static AmbientLight& Current();
};

}  // namespace KIVO
