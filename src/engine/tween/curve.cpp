/*
 * Evaluates keyed curves and smooth paths with one cubic Hermite blend. A curve is computed from
 * the two keys around a time; a path is sampled on construction with running distances, so
 * `PointAt` can move along it at an even speed.
 */
#include "engine/tween/curve.h"

#include <algorithm>

namespace KIVO {
namespace {

constexpr int SAMPLES_PER_SPAN = 24;

// Tangents are changes over the whole span, so `Evaluate` multiplies its slopes by `span`.
template <class T>
T Hermite(T from, T fromTangent, T to, T toTangent, float t) {
    const float rest = 1 - t;
    return rest * rest * ((1 + 2 * t) * from + t * fromTangent) + t * t * ((3 - 2 * t) * to - rest * toTangent);
}

}  // namespace

Curve Curve::Linear(float startTime, float startValue, float endTime, float endValue) {
    const float slope = endTime > startTime ? (endValue - startValue) / (endTime - startTime) : 0;
    return {{{startTime, startValue, slope, slope}, {endTime, endValue, slope, slope}}};
}

float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    // Needs keys sorted by time. Outside them the first or last value holds. Of keys that share a
    // time the last one counts, so `span` is never 0.
    const auto next = std::ranges::upper_bound(keys, time, {}, &Key::time);
    if (next == keys.begin()) return next->value;
    const Key& from = *std::prev(next);
    if (next == keys.end()) return from.value;
    const float span = next->time - from.time;
    return Hermite(from.value, from.slopeOut * span, next->value, next->slopeIn * span, (time - from.time) / span);
}

SmoothPath::SmoothPath(const std::vector<Vec3>& points, bool closed) : _samples{points.at(0)}, _distances{0} {
    const int count = static_cast<int>(points.size());
    // An open path repeats its end points as missing neighbours; a closed one wraps round.
    const auto at = [&](int i) { return points[closed ? (i + count) % count : std::clamp(i, 0, count - 1)]; };
    for (int span = 0; span < (closed ? count : count - 1); ++span) {
        for (int step = 1; step <= SAMPLES_PER_SPAN; ++step) {
            const Vec3 point = Hermite(at(span), (at(span + 1) - at(span - 1)) / 2.0f, at(span + 1),
                                       (at(span + 2) - at(span)) / 2.0f, float(step) / SAMPLES_PER_SPAN);
            _distances.push_back(_distances.back() + glm::distance(_samples.back(), point));
            _samples.push_back(point);
        }
    }
}

Vec3 SmoothPath::PointAt(float fraction) const {
    const float distance = Clamp01(fraction) * _distances.back();
    // Passing over equal distances keeps the divisor above 0. For distances {0, 1, 3} and a
    // fraction of 0.5, `next` is 2 and `t` is 0.5 / 2 = 0.25.
    const size_t next = std::ranges::upper_bound(_distances, distance) - _distances.begin();
    if (next == _samples.size()) return _samples.back();
    const float t = (distance - _distances[next - 1]) / (_distances[next] - _distances[next - 1]);
    return glm::mix(_samples[next - 1], _samples[next], t);
}

}  // namespace KIVO
