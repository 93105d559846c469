/*
 * Finds a track's value at a given time from the keys around it, holding the first key before the
 * range and the last key after it.
 */
#include "engine/animator/animation_clip.h"

#include <algorithm>

namespace KIVO {

Vec4 TransformTrack::Sample(float time) const {
    // The first key later than `time`: with keys at 0, 1 and 2, time 1.5 gives next = 2 and t =
    // 0.5. As times[next] > time >= times[next - 1], the divisor below is never zero.
    const size_t next = std::ranges::upper_bound(times, time) - times.begin();
    if (next == 0) return values.front();
    const Vec4 from = values[next - 1];
    if (next == times.size() || stepped) return from;
    const Vec4 to = values[next];
    const float t = (time - times[next - 1]) / (times[next] - times[next - 1]);
    if (property != Property::Rotation) return glm::mix(from, to, t);
    // Quat takes w first, while the track stores it last.
    const Quat blend = glm::slerp(Quat(from.w, from.x, from.y, from.z), Quat(to.w, to.x, to.y, to.z), t);
    return {blend.x, blend.y, blend.z, blend.w};
}

}  // namespace KIVO
