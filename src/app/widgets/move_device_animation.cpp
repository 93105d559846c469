/*
 * Lays two smooth paths, an approach from the laid-out position and a closed loop, and plays them
 * in sequence. The approach ends on the loop's first point, where the laps begin, so the picture
 * does not jump between them.
 */
#include "app/widgets/move_device_animation.h"

#include <vector>

#include "engine/scene/scene_object.h"
#include "engine/tween/tweens.h"
#include "engine/ui/image.h"

namespace KIVO::App {

void MoveDeviceAnimation::Start() {
    if (!deviceImage) return;
    UI::RectTransform& rect = deviceImage->Box();
    Transform& transform = rect.GetTransform();
    const Vec2 laidOut = rect.AnchoredPosition();
    const float depth = transform.LocalPosition().z;

    std::vector<Vec3> loop;
    for (const Vec2& point : LOOP_POINTS) loop.emplace_back(point, depth);
    const SmoothPath lap(loop, true);
    const Vec3 join = lap.PointAt(JOIN_FRACTION);
    if (debugImage) {
        UI::RectTransform& marker = debugImage->Box();
        // Path points are local positions, while an anchored position counts from the anchors: the
        // reference is subtracted here and added for `start`.
        marker.SetAnchoredPosition(Vec2(join) - marker.AnchorReference());
    }

    // The approach runs from where the layout put the picture, by way of the join, onto the loop's start.
    const Vec3 start(rect.AnchorReference() + laidOut, depth);
    const SmoothPath approach({start, join, loop.front()}, false);
    rect.SetAnchoredPosition(laidOut);

    Tween::Sequence(this)
        .Append(Tweens::LocalPath(transform, approach, moveToPositionDuration).SetEase(Ease::Linear))
        .Append(Tweens::LocalPath(transform, lap, circleAroundDuration).SetEase(Ease::Linear).SetLoops(LAPS));
}

}  // namespace KIVO::App
