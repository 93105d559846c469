/*
 * Measures boxes around scene objects, works out camera distances from them, and converts vectors,
 * scales and screen rectangles. Boxes grow in stages: renderers are merged into an object's box,
 * and GetCombinedBounds merges those into a group's. The camera-distance and view-plane code both
 * work on the eight points from GetBoundsCorners. No state is kept between calls, but two
 * functions change a live transform to take a measurement and then put it back.
 */
#include <cmath>
#include <limits>

#include "engine/engine.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "model_format/utilities.h"

namespace KIVO::PIXOM {
namespace {

/// Degrees to radians, as a 32-bit float.
constexpr float DEG_TO_RAD = 0.017453292f;

}  // namespace

std::array<Vec3, 8> Utilities::GetBoundsCorners(const Bounds& bounds) {
    const Vec3 lo = bounds.Min(), hi = bounds.Max();
    return {Vec3{lo.x, lo.y, lo.z}, Vec3{lo.x, lo.y, hi.z}, Vec3{lo.x, hi.y, lo.z}, Vec3{lo.x, hi.y, hi.z},
            Vec3{hi.x, lo.y, lo.z}, Vec3{hi.x, lo.y, hi.z}, Vec3{hi.x, hi.y, lo.z}, Vec3{hi.x, hi.y, hi.z}};
}

// The box starts from the first renderer and not from a default Bounds, which could pull in a
// point that belongs to no mesh. The first one is merged again in the loop, which changes nothing.
Bounds Utilities::GetAABounds(const SceneObject& go) {
    const std::vector<MeshRenderer*> renderers = go.GetComponentsInChildren<MeshRenderer>(true);
    if (renderers.empty()) throw ArgumentException("The object " + go.Name() + " has no mesh renderer");
    Bounds bounds = renderers.front()->GetBounds();
    for (const MeshRenderer* renderer : renderers) bounds.Encapsulate(renderer->GetBounds());
    return bounds;
}

Bounds Utilities::GetCombinedBounds(const std::vector<SceneObject*>& objs) {
    if (objs.empty()) throw ArgumentException("There are no objects to bound");
    Bounds bounds = GetAABounds(*objs.front());
    for (const SceneObject* object : objs) bounds.Encapsulate(GetAABounds(*object));
    return bounds;
}

// The offset, from box centre to object position, is measured with the rotation taken off, while
// the returned box is measured with the rotation back on. The two therefore describe different
// poses.
Bounds Utilities::GetObjectBoundsWithOffset(SceneObject& go, Vec3& offset) {
    Transform& transform = go.GetTransform();
    const Quat rotation = transform.Rotation();
    transform.SetRotation(NO_ROTATION);
    offset = transform.Position() - GetAABounds(go).center;
    transform.SetRotation(rotation);
    return GetAABounds(go);
}

float Utilities::GetBoundsDistance(const Bounds& bounds, Camera& camera, float targetXY, float targetXZ) {
    Transform& transform = camera.GetTransform();
    const Vec3 position = transform.Position();
    const Quat rotation = transform.Rotation();
    // The camera is put 20 units from the centre only to take the measurement; its own pose, saved
    // above, comes back once the projection is done.
    transform.SetPosition(CalculatePosition(targetXY, targetXZ, 20, bounds.center));
    transform.LookAt(bounds.center);

    const Vec3 centre = camera.WorldToScreenPoint(bounds.center);
    float minX = centre.x, maxX = centre.x, minY = centre.y, maxY = centre.y;
    // The nearest corner sets the depth at which the screen rectangle is turned back into world
    // points, so the diagonal is measured at the front of the box.
    float minDepth = std::numeric_limits<float>::infinity();
    for (const Vec3& corner : GetBoundsCorners(bounds)) {
        const Vec3 screen = camera.WorldToScreenPoint(corner);
        minX = std::min(minX, screen.x);
        maxX = std::max(maxX, screen.x);
        minY = std::min(minY, screen.y);
        maxY = std::max(maxY, screen.y);
        minDepth = std::min(minDepth, screen.z);
    }
    const Vec3 one = camera.ScreenToWorldPoint({minX, maxY, minDepth});
    const Vec3 two = camera.ScreenToWorldPoint({maxX, minY, minDepth});
    const float diagonal = glm::distance(one, two);
    transform.SetPosition(position);
    transform.SetRotation(rotation);

    const float t = std::tan(camera.fieldOfView * DEG_TO_RAD * 0.5f);
    const float halfAngle = std::atan(t * camera.Aspect());
    // The angle passed to the tangent is half of halfAngle. With a 60 degree field of view and an
    // aspect of 1, halfAngle is 30 degrees, the tangent is that of 15 degrees (0.268), and a
    // diagonal of 2 gives about 3.73.
    return diagonal * 0.5f / std::tan((halfAngle + halfAngle) * 0.25f);
}

// Takes degrees: angleXY lifts the point above the horizontal plane, angleXZ turns it about the y
// axis. With a distance of 20, angles (0, 0) give centre + (0, 0, 20), (0, 90) give centre + (20,
// 0, 0), and (90, 0) give centre + (0, 20, 0).
Vec3 Utilities::CalculatePosition(float angleXY, float angleXZ, float zoomDistance, Vec3 center) {
    const float a = angleXY * DEG_TO_RAD, b = angleXZ * DEG_TO_RAD;
    const float h = std::cos(a) * zoomDistance, v = std::sin(a) * zoomDistance;
    return center + Vec3(std::sin(b) * h, v, std::cos(b) * h);
}

float Utilities::ComputeOrthoCameraBoundsDistance(const Bounds& groupBounds, const Camera& cam) {
    const Vec3 size = groupBounds.Size();
    const float f = cam.fieldOfView * DEG_TO_RAD;
    // Only the longest side counts. With a side of 2 and a field of view of 45 degrees, the sine
    // is that of 30 degrees, so the result is 2 / 0.5 * 0.75 = 3.
    return std::max({size.x, size.y, size.z}) / std::sin(f / 1.5f) * 0.75f;
}

// The box is scaled about its centre, so a scale of 1.1 asks for a tenth of spare room. A corner
// exactly on a plane counts as inside.
bool Utilities::AreBoundsWithinFrustrum(const Bounds& b, const Camera& cam, float scale) {
    const Bounds scaled{b.center, b.extents * scale};
    const std::array<Plane, 6> planes = cam.ViewPlanes();
    for (const Vec3& corner : GetBoundsCorners(scaled)) {
        for (const Plane& plane : planes) {
            if (plane.DistanceTo(corner) < 0) return false;
        }
    }
    return true;
}

// The tolerance is a fraction of the length of vectorOne, so swapping the vectors can change the
// answer. For (10, 0, 0) and 0.01 the difference may be 0.1 long. Comparing squares avoids the
// roots.
bool Utilities::ApproxVectorsMagnitudePercent(Vec3 vectorOne, Vec3 vectorTwo, float dif) {
    const Vec3 difference = vectorOne - vectorTwo;
    const Vec3 allowed = vectorOne * dif;
    return glm::dot(difference, difference) <= glm::dot(allowed, allowed);
}

bool Utilities::ApproxVectors(Vec3 vectorOne, Vec3 vectorTwo, float dotThreshhold, float displacementThreshold) {
    if (glm::dot(glm::normalize(vectorOne), glm::normalize(vectorTwo)) < dotThreshhold) return false;
    const Vec3 difference = glm::abs(vectorOne - vectorTwo);
    return difference.x <= displacementThreshold && difference.y <= displacementThreshold &&
           difference.z <= displacementThreshold;
}

// Multiplies axis by axis up to the root and leaves rotations out: a local scale of 3 under a
// parent of 2 gives 6.
Vec3 Utilities::GlobalScale(const Transform& t) {
    Vec3 scale = t.LocalScale();
    for (const Transform* ancestor = t.Parent(); ancestor; ancestor = ancestor->Parent()) {
        scale *= ancestor->LocalScale();
    }
    return scale;
}

// Flips the y axis: on a screen 1080 high, y = 100 becomes 980.
Vec2 Utilities::InputToScreen(Vec3 input) {
    return {input.x, static_cast<float>(Engine::Current().GetHost().Screen().height) - input.y};
}

Rect Utilities::RelScreenRect(const Rect& rect) {
    const Vec2 screen = Engine::Current().GetHost().Screen().Size();
    return {rect.x * screen.x, rect.y * screen.y, rect.width * screen.x, rect.height * screen.y};
}

// Reads r2 as fractions of r1: if both have x = 0.5 and width = 0.5, the result has x = 0.75 and
// width = 0.25.
Rect Utilities::RelAddTwoRects(const Rect& r1, const Rect& r2) {
    return {r1.x + r1.width * r2.x, r1.y + r1.height * r2.y, r1.width * r2.width, r1.height * r2.height};
}

}  // namespace KIVO::PIXOM
