#pragma once

#include <string>
#include <vector>

#include "base/event.h"
#include "engine/math.h"
#include "engine/scene/component.h"

namespace KIVO {
class MeshRenderer;
class Transform;
}  // namespace KIVO

namespace KIVO::Catalog {

/// Animates a static model by itself: every brick drops into place from above, the bottom ones first; the model may
/// make one full turn; after a pause the bricks fly up, the top ones first; then it loops or reports its end. Its
/// centre pivot, made by `AssignCenterPivot` before the first `Initialize`, is the model's parent.
///
/// A model without bricks (none listed, or all of them destroyed) reports its end at once, in the next frame, and
/// when looping waits without end; one of height 0 spreads nothing (all bricks start together): neither hangs nor
/// divides by zero.
class DefaultAnimation final : public Component {
public:
    void AssignCenterPivot(const std::string& animId);
    Transform* GetCenterPivot() const;
    void Initialize(const std::string& animId, bool looping);
    void StopAnimation();

    /// With the animation id, when a cycle that does not loop ends.
    Event<std::string> OnAnimationComplete;

    float animationStartDy = 200;  ///< model units above its place that each brick starts
    float animFallStartDelay = 0.5f;
    float animationBrickFallDuration = 0.5f;
    float animModelFallDuration = 2;
    float animRotateStartDelay = 1;
    float animRotateDuration = 3;
    float animRiseStartDelay = 2;
    float animationBrickRiseDuration = 0.4f;
    float animModelRiseDuration = 2;
    float floorPositionY = 100;     ///< running minimum of the bricks' bottoms, relative to the model
    float ceilingPositionY = -100;  ///< running maximum of their tops
    float animHeight = 0, animWidth = 0, animLength = 0;
    float meshHorizontalXMin = 100, meshHorizontalXMax = -100;
    float meshHorizontalZMin = 100, meshHorizontalZMax = -100;
    bool isLooping = false;
    bool isRotationEnabled = false;
    std::string animationId;

    int MeshElementsCount() const { return int(_bricks.size()); }
    bool IsInitialized() const { return _initialized; }

private:
    void Awake() override { _initialized = false; }
    void OnDisable() override;
    std::unique_ptr<Component> Copy() const override;
    int TweenId() const;
    void StartFallingAnimation();
    void StartRotateAnimation();
    void StartRisingAnimation();
    /// The delay of a brick at height `y` in a phase spread over `spread` seconds: 0 for a model of height 0.
    float Spread(float fromFloor, float spread) const;
    void BrickDone(bool falling);
    /// A phase with no brick to move: ends the cycle `cycle` on its own.
    void EndWithoutBricks(int cycle);

    std::vector<Ref<Transform>> _bricks;
    std::vector<Vec3> _initialPositions;
    Vec3 _initialRootRotation{0};
    Ref<Transform> _centerPivot;
    bool _listed = false;
    bool _initialized = false;
    int _animated = 0;
    int _cycle = 0;  ///< so that a brick of a stopped cycle does not count for the next
};

}  // namespace KIVO::Catalog
