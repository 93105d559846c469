#pragma once

namespace KIVO {

/// Each family comes as In, Out and InOut, in that order.
// clang-format off
enum class Ease {
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
    Linear
};
// clang-format on

/// Makes a Back easing overshoot by a tenth.
inline constexpr float DEFAULT_OVERSHOOT = 1.70158f;

/// Exactly 0 at `t` = 0 and 1 at `t` = 1. `overshoot` is for Back, and is the amplitude for Elastic.
float Eased(Ease ease, float t, float overshoot = DEFAULT_OVERSHOOT);

}  // namespace KIVO
