#pragma once

#include <array>
#include <memory>
#include <optional>

#include "engine/render/texture.h"
#include "engine/scene/component.h"

namespace KIVO {

enum class CameraClear {
    SolidColor,
    Depth,  ///< draws over what the cameras before it have drawn
};

struct Plane {
    Vec3 normal = VEC_UP;
    float distance = 0;

    /// Positive on the side that the normal points to.
    float DistanceTo(Vec3 point) const { return glm::dot(normal, point) + distance; }
};

/// Looks along its object's z axis and draws the scene onto the whole screen, or into a texture.
class Camera final : public Component {
public:
    /// The first camera to be enabled, of those that are; or null.
    static Camera* Main();

    /// Of the target texture, or else of the screen.
    Vec2 PixelSize() const;
    /// Width by height: of `PixelSize`, unless it has been set.
    float Aspect() const;
    void SetAspect(std::optional<float> aspect) { _aspect = aspect; }

    /// The object's scale plays no part.
    Mat4 WorldToCamera() const;
    /// From camera space (x right, y up, z forward) to clip space, where each axis runs from -1 to 1.
    Mat4 Projection() const;
    /// A matrix in place of the one that the fields below give, such as a real lens's.
    void SetProjection(std::optional<Mat4> projection) { _projection = projection; }

    /// Screen points are pixels and viewport points run from 0 to 1; the z of both is the distance along the view.
    Vec3 WorldToScreenPoint(Vec3 world) const { return ViewportToScreenPoint(WorldToViewportPoint(world)); }
    Vec3 ScreenToWorldPoint(Vec3 screen) const { return ViewportToWorldPoint(ScreenToViewportPoint(screen)); }
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const { return screen / Vec3(PixelSize(), 1); }
    Vec3 ViewportToScreenPoint(Vec3 viewport) const { return viewport * Vec3(PixelSize(), 1); }
    /// Left, right, bottom, top, near and far, in world space, each facing inwards.
    std::array<Plane, 6> ViewPlanes() const;

    bool Sees(const SceneObject& object) const;

    bool orthographic = false;
    float fieldOfView = 60;      ///< vertical, in degrees
    float orthographicSize = 5;  ///< half the height of the view
    float nearClip = 0.3f, farClip = 1000;

    float order = 0;           ///< higher draws later
    uint32_t layerMask = ~0u;  ///< a bit for each layer that it draws
    CameraClear clear = CameraClear::SolidColor;
    Color backgroundColor = Color::Black();
    std::shared_ptr<Texture> targetTexture;  ///< null for the screen

private:
    void OnEnable() override;
    void OnDisable() override;

    std::optional<float> _aspect;
    std::optional<Mat4> _projection;
    size_t _place = 0;
};

/// A picture behind all that a camera draws, stretched over its view. It goes on the camera's object or below it,
/// and shows while it is enabled.
class CameraBackground : public Component {
public:
    std::shared_ptr<Texture> texture;
    Rect uv{0, 0, 1, 1};  ///< the part of the texture that fills the view
};

}  // namespace KIVO
