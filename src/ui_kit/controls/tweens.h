#pragma once

#include <functional>
#include <utility>
#include <variant>
#include <vector>

#include "engine/math.h"
#include "engine/scene/component.h"

namespace KIVO::UI {
class RectTransform;
}

namespace KIVO::Core {

/// The timing that both tweens share. Times are the engine's unscaled seconds, so the tweens run while game time is
/// paused. The start action runs once, in the first update after the delay is over.
struct TweenTiming {
    double startTime = 0, endTime = 0;
    float duration = 1, delay = 0;
    std::function<void()> startAction, endAction;
    std::function<float(float)> animCurve = [](float t) { return t; };
    bool isLocalPos = false;
    bool started = false;
    /// Tells the items of one tween apart while an update runs their actions.
    unsigned id = 0;

    void SetDuration(float dur);
    void SetDelay(float del);
    /// The eased share of the way done now, or nothing before the start; runs the start action on the first.
    std::optional<std::pair<float, bool>> Progress(double now);
};

using TweenValue = std::variant<Vec3, Vec2, float, bool, std::function<void()>>;

/// Moves its object from one position to another, several moves at once; the last running one wins in a frame.
class CurveTween final : public Component {
public:
    enum class MoveKey {
        INITIAL_POS = 1,
        FINAL_POS = 2,
        DURATION = 3,
        DELAY = 4,
        START_ACTION = 5,
        END_ACTION = 6,
        IS_LOCAL_POS = 7
    };
    struct TweenItem : TweenTiming {
        Vec3 initialPos{0}, finalPos{0};
    };
    /// In the order given. A move of no duration and no delay lands before this returns.
    void Move(const std::vector<std::pair<MoveKey, TweenValue>>& moveParams);
    /// Drops every move without its end action.
    void StopAllMovement() { _movingItemsList.clear(); }
    size_t Running() const { return _movingItemsList.size(); }

protected:
    void Update() override { Step(); }

private:
    void Step();
    std::vector<TweenItem> _movingItemsList;
    unsigned _lastId = 0;
};

/// Changes the size of its own rectangle from one size to another, several changes at once.
class SizeTween final : public Component {
public:
    enum class MoveKey {
        INITIAL_SIZE = 1,
        FINAL_SIZE = 2,
        DURATION = 3,
        DELAY = 4,
        START_ACTION = 5,
        END_ACTION = 6,
        IS_LOCAL_POS = 7
    };
    struct TweenItem : TweenTiming {
        Vec3 initialPos{0};
        Vec2 initialSize{0}, finalSize{0};
    };
    void Move(const std::vector<std::pair<MoveKey, TweenValue>>& moveParams);
    void StopExpanding() { _expandingItemsList.clear(); }
    size_t Running() const { return _expandingItemsList.size(); }

protected:
    void Awake() override;
    void Update() override { Step(); }

private:
    void Step();
    Ref<UI::RectTransform> _rectTransform;
    std::vector<TweenItem> _expandingItemsList;
    unsigned _lastId = 0;
};

}  // namespace KIVO::Core
