#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math.h"

namespace KIVO {

class SceneObject;

/// The keys of one property of one transform.
struct TransformTrack {
    enum class Property { Position, Rotation, Scale };

    /// The child indices that lead from the animator's object to the transform; none for the object itself.
    std::vector<int> node;
    Property property = Property::Position;
    bool stepped = false;      ///< hold each key in place of blending to the next
    std::vector<float> times;  ///< seconds, ascending, at least one
    std::vector<Vec4> values;  ///< one for each time; a rotation is (x, y, z, w)

    Vec4 Sample(float time) const;
};

/// A call that the animator makes when its clip passes `time`.
struct AnimationEvent {
    float time = 0;
    std::function<void(SceneObject& animated)> call;
};

struct AnimationClip {
    std::string name;
    float length = 0;  ///< seconds
    bool looping = false;
    std::vector<TransformTrack> tracks;
    /// Poses whatever is not a transform; `progress` runs from 0 to 1.
    std::function<void(SceneObject& animated, float progress)> pose;
    std::vector<AnimationEvent> events;
};

}  // namespace KIVO
