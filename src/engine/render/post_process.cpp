/*
 * Works out the colour grade for a camera from the enabled volumes around it. `Blend` picks
 * volumes by layer, sorts them by priority and mixes each over the result so far, as strongly as
 * `WeightAt` says for the camera's position.
 */
#include "engine/render/post_process.h"

#include "engine/render/live_list.h"
#include "engine/scene/scene_object.h"

namespace KIVO {

PostProcessSettings Mix(const PostProcessSettings& from, const PostProcessSettings& to, float t) {
    const auto mix = [t](float a, float b) { return a + (b - a) * t; };
    return {mix(from.exposure, to.exposure), mix(from.contrast, to.contrast), mix(from.saturation, to.saturation),
            KIVO::Mix(from.tint, to.tint, t), mix(from.vignette, to.vignette)};
}

float PostProcessVolume::WeightAt(Vec3 point) const {
    const float w = Clamp01(weight);
    if (isGlobal) return w;
    const Vec3 local = glm::inverse(GetTransform().LocalToWorld()) * Vec4(point, 1);
    // This is how far the point lies beyond the box on each axis, 0 where it is within.
    const Vec3 outside = glm::max(glm::abs(local) - size / 2.0f, Vec3(0));
    // Turned back with w = 0, the excess is measured in world units. With size 2, scale 3 and a
    // point 5 units along x, the local excess is 2/3 and the distance 2; a `blendDistance` of 4
    // then halves the weight.
    const float distance = glm::length(Vec3(GetTransform().LocalToWorld() * Vec4(outside, 0)));
    if (distance <= 0) return w;
    return blendDistance <= 0 ? 0 : w * Clamp01(1 - distance / blendDistance);
}

void PostProcessVolume::OnEnable() {
    LiveList<PostProcessVolume>::Current().Add(*this, _place);
}

void PostProcessVolume::OnDisable() {
    LiveList<PostProcessVolume>::Current().Remove(_place);
}

PostProcessSettings PostProcessLayer::Blend() const {
    std::vector<PostProcessVolume*> volumes;
    for (PostProcessVolume* volume : LiveList<PostProcessVolume>::Current().Items()) {
        // The `& 31` keeps the shift within the mask's 32 bits.
        if (volumeLayerMask >> (volume->Object().Layer() & 31) & 1) volumes.push_back(volume);
    }
    std::ranges::stable_sort(volumes, {}, &PostProcessVolume::priority);
    PostProcessSettings blended;
    const Vec3 eye = GetTransform().Position();
    // Exposure 1 at full weight, then 3 at weight 0.5, gives 2. Among equal priorities the volume
    // enabled later is laid on top.
    for (const PostProcessVolume* volume : volumes) blended = Mix(blended, volume->settings, volume->WeightAt(eye));
    return blended;
}

}  // namespace KIVO
