#include "app/widgets/sprite_mask_size_and_positon_matcher.h"

#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace KIVO::App {

void SpriteMaskSizeAndPositonMatcher::Awake() {
    const auto* mask = Object().GetComponent<SpriteMask>();
    if (!mask || !mask->sprite || mask->sprite->pixelsPerUnit <= 0) return;
    pixelsPerUnit = mask->sprite->pixelsPerUnit;
    reductionFactorX = mask->sprite->rect.width / pixelsPerUnit;
    reductionFactorY = mask->sprite->rect.height / pixelsPerUnit;
}

void SpriteMaskSizeAndPositonMatcher::OnEnable() {
    StartRoutine(RepositionNextFrame());
}

Routine SpriteMaskSizeAndPositonMatcher::RepositionNextFrame() {
    co_await NextFrame();
    // Routines run before the frame's layout: lay the target's canvas out now, so that a rectangle built with the
    // mask counts where it will show and not where it was made.
    if (target) {
        if (auto* canvas = target->Object().GetComponentInParent<UI::Canvas>()) canvas->RebuildLayout();
    }
    Reposition();
}

void SpriteMaskSizeAndPositonMatcher::Reposition() {
    if (!target || !cam) return;
    // A canvas lies on the screen: the rectangle's world corners are pixels from the lower left.
    const Corners corners = target->WorldCorners();
    const Vec2 low = corners[0], high = corners[2];
    const Vec2 centre = (low + high) / 2.0f, size = high - low;

    const Vec3 world = cam->ViewportToWorldPoint(cam->ScreenToViewportPoint({centre, 0}));
    const Vec3 fraction = cam->ScreenToViewportPoint({size, 0});
    GetTransform().SetPosition({world.x, world.y, 0.02f});
    // The camera sees 2 × orthographicSize units from bottom to top, and the aspect times that across.
    const float viewHeight = 2 * cam->orthographicSize;
    GetTransform().SetLocalScale(
        {fraction.x * viewHeight * cam->Aspect() / reductionFactorX, viewHeight * fraction.y / reductionFactorY, 1});
}

}  // namespace KIVO::App
