#pragma once

#include <vector>

#include "engine/math.h"

namespace KIVO {

/// A function of time through keys, with cubic pieces between them. Beyond its ends it holds their values.
struct Curve {
    struct Key {
        float time = 0, value = 0;
        float slopeIn = 0, slopeOut = 0;
    };

    static Curve Linear(float startTime, float startValue, float endTime, float endValue);

    float Evaluate(float time) const;

    std::vector<Key> keys;  ///< by ascending time
};

/// A smooth (Catmull-Rom) path through points, walked at an even speed.
class SmoothPath {
public:
    /// Needs at least one point.
    SmoothPath(const std::vector<Vec3>& points, bool closed);

    /// `fraction` of the path's length, from 0 to 1.
    Vec3 PointAt(float fraction) const;

private:
    std::vector<Vec3> _samples;
    std::vector<float> _distances;  ///< along the path, to each sample
};

}  // namespace KIVO
