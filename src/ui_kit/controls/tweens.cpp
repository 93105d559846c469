#include "ui_kit/controls/tweens.h"

#include <algorithm>

#include "base/log.h"
#include "engine/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/rect_transform.h"

namespace KIVO::Core {
namespace {

double Now() {
    return Time().unscaledTime;
}

/// The value of the wanted kind, or a logged error for a value of another kind.
template <class T>
const T* ValueOf(const TweenValue& value) {
    const T* found = std::get_if<T>(&value);
    if (!found) Log::Error("A tween parameter has a value of the wrong kind");
    return found;
}

/// Applies the keys that both tweens share; false for a key that neither knows.
template <class Key>
bool ApplyTiming(TweenTiming& item, Key key, const TweenValue& value) {
    switch (int(key)) {
        case 3:
            if (const float* v = ValueOf<float>(value)) item.SetDuration(*v);
            return true;
        case 4:
            if (const float* v = ValueOf<float>(value)) item.SetDelay(*v);
            return true;
        case 5:
            if (const auto* v = ValueOf<std::function<void()>>(value)) item.startAction = *v;
            return true;
        case 6:
            if (const auto* v = ValueOf<std::function<void()>>(value)) item.endAction = *v;
            return true;
        case 7:
            if (const bool* v = ValueOf<bool>(value)) item.isLocalPos = *v;
            return true;
        default: return false;
    }
}

/// One update of a list, in list order: each item that has begun moves, and one that arrives runs its end action and
/// leaves before the next item moves. The items are those of the list when the update began: one that an action adds
/// waits for the next update, and one that an action stops is not stepped.
template <class Item, class Apply>
void StepAll(std::vector<Item>& items, const Apply& apply) {
    const double now = Now();
    std::vector<unsigned> ids;
    for (const Item& item : items) ids.push_back(item.id);
    for (const unsigned id : ids) {
        const auto found = std::ranges::find(items, id, &Item::id);
        if (found == items.end()) continue;
        const auto progress = found->Progress(now);
        // The start action may have changed the list; the item is looked up again.
        const auto at = std::ranges::find(items, id, &Item::id);
        if (!progress || at == items.end()) continue;
        apply(*at, progress->first);
        if (!progress->second) continue;
        const std::function<void()> endAction = std::move(at->endAction);
        items.erase(at);
        if (endAction) endAction();
    }
}

}  // namespace

void TweenTiming::SetDuration(float dur) {
    endTime = startTime + dur;
    duration = dur;
}

void TweenTiming::SetDelay(float del) {
    delay = del;
    startTime += del;
    endTime += del;
}

std::optional<std::pair<float, bool>> TweenTiming::Progress(double now) {
    if (startTime > now) return std::nullopt;
    const float t = duration <= 0 ? 1 : std::min(float((now - startTime) / duration), 1.0f);
    const std::pair result{animCurve(t), t >= 1};
    if (!started) {
        started = true;
        // The action may start or stop moves of the same list, which moves or ends this item: it runs from a copy,
        // and nothing of the item is read after it.
        if (const std::function<void()> action = startAction) action();
    }
    return result;
}

void CurveTween::Move(const std::vector<std::pair<MoveKey, TweenValue>>& moveParams) {
    TweenItem item;
    item.id = ++_lastId;
    item.initialPos = item.finalPos = GetTransform().Position();
    item.startTime = Now();
    item.endTime = item.startTime + 1;
    for (const auto& [key, value] : moveParams) {
        if (key == MoveKey::INITIAL_POS) {
            if (const Vec3* v = ValueOf<Vec3>(value)) item.initialPos = *v;
        } else if (key == MoveKey::FINAL_POS) {
            if (const Vec3* v = ValueOf<Vec3>(value)) item.finalPos = *v;
        } else if (!ApplyTiming(item, key, value)) {
            Log::Error("Key not implemented");
        }
    }
    _movingItemsList.push_back(std::move(item));
    if (_movingItemsList.back().duration == 0) Step();
}

void CurveTween::Step() {
    StepAll(_movingItemsList, [this](const TweenItem& item, float f) {
        const Vec3 position = item.initialPos + f * (item.finalPos - item.initialPos);
        item.isLocalPos ? GetTransform().SetLocalPosition(position) : GetTransform().SetPosition(position);
    });
}

void SizeTween::Awake() {
    _rectTransform = &UI::RectOf(Object());
}

void SizeTween::Move(const std::vector<std::pair<MoveKey, TweenValue>>& moveParams) {
    TweenItem item;
    item.id = ++_lastId;
    item.initialPos = GetTransform().Position();
    item.initialSize = item.finalSize = _rectTransform->Size();
    item.startTime = Now();
    item.endTime = item.startTime + 1;
    for (const auto& [key, value] : moveParams) {
        if (key == MoveKey::INITIAL_SIZE) {
            if (const Vec2* v = ValueOf<Vec2>(value)) item.initialSize = *v;
        } else if (key == MoveKey::FINAL_SIZE) {
            if (const Vec2* v = ValueOf<Vec2>(value)) item.finalSize = *v;
        } else if (!ApplyTiming(item, key, value)) {
            Log::Error("Key not implemented");
        }
    }
    _expandingItemsList.push_back(std::move(item));
    if (_expandingItemsList.back().duration == 0) Step();
}

void SizeTween::Step() {
    StepAll(_expandingItemsList, [this](const TweenItem& item, float f) {
        _rectTransform->SetSize(item.initialSize + f * (item.finalSize - item.initialSize));
    });
}

}  // namespace KIVO::Core
