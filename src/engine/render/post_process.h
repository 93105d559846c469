#pragma once

#include <cstdint>

#include "engine/math.h"
#include "engine/scene/component.h"

namespace KIVO {

class Camera;

/// A colour grade over a camera's picture. The defaults change nothing.
struct PostProcessSettings {
    float exposure = 0;    ///< in stops
    float contrast = 0;    ///< -1 flat to 1 twice as steep
    float saturation = 0;  ///< -1 grey to 1 twice as colourful
    Color tint = Color::White();
    float vignette = 0;  ///< 0 to 1: how dark the corners get

    bool operator==(const PostProcessSettings&) const = default;
};

/// `to` as far as `t` says, from 0 to 1.
PostProcessSettings Mix(const PostProcessSettings& from, const PostProcessSettings& to, float t);

/// Grades the picture of the cameras whose `PostProcessLayer` takes its object's layer: everywhere when it is
/// global, else while the camera stands in its box.
class PostProcessVolume final : public Component {
public:
    PostProcessSettings settings;
    bool isGlobal = true;
    Vec3 size{1};             ///< the box around the object, in its own units
    float blendDistance = 0;  ///< outside the box, over which the effect fades; world units
    float weight = 1;         ///< 0 to 1
    float priority = 0;       ///< higher is laid over lower

    /// From 0 to 1, for a camera at `point`.
    float WeightAt(Vec3 point) const;

private:
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Component> Copy() const override { return std::make_unique<PostProcessVolume>(*this); }

    size_t _place = 0;
};

/// On a camera: grades its picture by the volumes in these layers.
class PostProcessLayer final : public Component {
public:
    uint32_t volumeLayerMask = ~0u;

    /// The volumes' settings laid over each other by priority; the defaults where none applies.
    PostProcessSettings Blend() const;

private:
    std::unique_ptr<Component> Copy() const override { return std::make_unique<PostProcessLayer>(*this); }
};

}  // namespace KIVO
