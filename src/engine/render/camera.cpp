/*
 * Builds view and projection matrices from the camera's settings and transform, and carries points
 * between world and viewport. Both directions and ViewPlanes go through Projection, so a matrix or
 * aspect that has been set reaches them all. Enabled cameras stand in a shared LiveList, whose
 * first item is the main one.
 */
#include "engine/render/camera.h"

#include <glm/ext/matrix_clip_space.hpp>

#include "engine/host/host.h"
#include "engine/render/live_list.h"
#include "engine/scene/scene_object.h"

namespace KIVO {

Camera* Camera::Main() {
    const std::vector<Camera*>& cameras = LiveList<Camera>::Current().Items();
    return cameras.empty() ? nullptr : cameras.front();
}

Vec2 Camera::PixelSize() const {
    // At least one pixel each way, so that Aspect and ScreenToViewportPoint never divide by zero.
    return glm::max(targetTexture ? targetTexture->Size() : CurrentHost().Screen().Size(), Vec2(1));
}

float Camera::Aspect() const {
    const Vec2 size = PixelSize();
    return _aspect.value_or(size.x / size.y);
}

Mat4 Camera::WorldToCamera() const {
    const Quat back = glm::conjugate(GetTransform().Rotation());
    // The inverse of turning and then moving: a camera at (0, 0, -10) without rotation sees the
    // world origin at z 10.
    return ComposeMatrix(back * -GetTransform().Position(), back, Vec3(1));
}

Mat4 Camera::Projection() const {
    if (_projection) return *_projection;
    if (!orthographic) return glm::perspectiveLH_NO(glm::radians(fieldOfView), Aspect(), nearClip, farClip);
    const Vec2 half(orthographicSize * Aspect(), orthographicSize);
    return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, nearClip, farClip);
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
    const Vec4 seen = WorldToCamera() * Vec4(world, 1);
    const Vec4 clip = Projection() * seen;
    // In perspective, w is 0 for points level with the camera; they land in the middle of the
    // view.
    const Vec2 flat = clip.w == 0 ? Vec2(0) : Vec2(clip) / clip.w;
    return {flat * 0.5f + 0.5f, seen.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
    const Mat4 projection = Projection();
    // A point on the axis at the wanted distance gives w and any off-centre shift of the lens.
    // What remains is linear in x and y, so a 2x2 inverse solves it. In perspective at distance
    // 10, w is 10 and viewport x 1 becomes clip x 10.
    const Vec4 onAxis = projection * Vec4(0, 0, viewport.z, 1);
    const Vec2 clip = (Vec2(viewport) * 2.0f - 1.0f) * onAxis.w;
    const Vec2 seen = glm::inverse(glm::mat2(projection)) * (clip - Vec2(onAxis));
    return GetTransform().Position() + GetTransform().Rotation() * Vec3(seen, viewport.z);
}

std::array<Plane, 6> Camera::ViewPlanes() const {
    const Mat4 rows = glm::transpose(Projection() * WorldToCamera());
    std::array<Plane, 6> planes;
    for (int i = 0; i < 6; ++i) {
        // Inside means -w <= x <= w, so row 3 plus row 0 is the left plane and row 3 minus row 0
        // the right.
        Vec4 plane = i % 2 == 0 ? rows[3] + rows[i / 2] : rows[3] - rows[i / 2];
        // With a unit normal, DistanceTo gives world units.
        plane /= glm::length(Vec3(plane));
        planes[i] = {Vec3(plane), plane.w};
    }
    return planes;
}

bool Camera::Sees(const SceneObject& object) const {
    // The mask of 31 keeps the shift within the 32 bits.
    return layerMask >> (object.Layer() & 31) & 1;
}

void Camera::OnEnable() {
    LiveList<Camera>::Current().Add(*this, _place);
}

void Camera::OnDisable() {
    LiveList<Camera>::Current().Remove(_place);
}

}  // namespace KIVO
