/*
 * Only the In curve of each family is written out; `Eased` mirrors it for Out and InOut, and reads
 * family and variant from the order of the enum. Both ends are answered before a curve is asked.
 */
#include "engine/tween/easing.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace KIVO {
namespace {

constexpr float PI = std::numbers::pi_v<float>;
constexpr float ELASTIC_PERIOD = 0.3f;

/// A ball that is dropped and bounces three times, each time to a quarter of the height before.
float Bounce(float t) {
    // The drop takes 1 unit of `x` and the bounces 1, 0.5 and 0.25, 2.75 in all.
    const float x = t * 2.75f;
    if (x < 1) return x * x;
    const auto arc = [x](float middle, float halfWidth) {
        return 1 - halfWidth * halfWidth + (x - middle) * (x - middle);
    };
    return x < 2 ? arc(1.5f, 0.5f) : x < 2.5f ? arc(2.25f, 0.25f) : arc(2.625f, 0.125f);
}

float EaseIn(Ease family, float t, float overshoot) {
    switch (family) {
        case Ease::InSine: return 1 - std::cos(t * PI / 2);
        case Ease::InQuad: return t * t;
        case Ease::InCubic: return t * t * t;
        case Ease::InQuart: return t * t * t * t;
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::InExpo: return std::exp2(10 * (t - 1));
        case Ease::InCirc: return 1 - std::sqrt(1 - t * t);
        case Ease::InBack: return t * t * ((overshoot + 1) * t - overshoot);
        case Ease::InElastic: {
            const float amplitude = std::max(overshoot, 1.0f);
            // The shift makes the curve end at 1, where the sine is -1 / `amplitude`. An amplitude
            // below 1 would have no `asin`.
            const float phase = (1 - t) * 2 * PI / ELASTIC_PERIOD - std::asin(1 / amplitude);
            return -amplitude * std::exp2(10 * (t - 1)) * std::sin(phase);
        }
        case Ease::InBounce: return 1 - Bounce(1 - t);
        default: return t;
    }
}

}  // namespace

float Eased(Ease ease, float t, float overshoot) {
    // InExpo alone would give 2^-10 at 0.
    if (t <= 0 || t >= 1) return t <= 0 ? 0 : 1;
    // `Linear` is 30, so it is variant 0 and takes the default case.
    const int variant = static_cast<int>(ease) % 3;
    const auto in = [&](float x) { return EaseIn(static_cast<Ease>(static_cast<int>(ease) - variant), x, overshoot); };
    if (variant == 0) return in(t);
    if (variant == 1) return 1 - in(1 - t);
    // InOutQuad at 0.75 is 1 - 0.25 / 2 = 0.875.
    return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

}  // namespace KIVO
