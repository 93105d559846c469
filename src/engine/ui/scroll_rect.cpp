/*
 * Scrolls content by changing its anchored position, from three sources: drags, scrollbars and the
 * glide or spring-back in `Update`. All of them end in `MoveContent`, which applies the position,
 * refreshes the scrollbars and raises the event. Edges are judged by `OffsetAt`, which measures a
 * proposed position before anything moves. While a drag lasts, `Update` only gathers speed, and
 * that speed drives the glide once the drag ends.
 */
#include "engine/ui/scroll_rect.h"

#include "engine/frame.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/scrollbar.h"

namespace KIVO::UI {
namespace {

/// How far content dragged `over` units past the edge of a view `view` long moves: less and less as it goes.
float RubberDelta(float over, float view) {
    // 100 units past the edge of a view 400 long moves the content about 48; the result approaches
    // the view's length however far the finger goes.
    return (1 - 1 / (std::abs(over) * 0.55f / view + 1)) * view * (over < 0 ? -1.0f : 1.0f);
}

/// A critically damped spring towards `target` that takes about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& speed, float smoothTime, float dt) {
    // Keeps `omega` finite when the smoothing time is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime, x = omega * dt;
    // Approximates e to the power -x. It stays between 0 and 1 for a positive step, so a long
    // frame does not make the spring blow up.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (speed + omega * change) * dt;
    speed = (speed - omega * temp) * decay;
    float result = target + (change + temp) * decay;
    // The step has passed the target, so it lands there, and the speed becomes 0. The division
    // needs `dt` above 0, which `Update` ensures.
    if ((target - current > 0) == (result > target)) {
        result = target;
        speed = (result - target) / dt;
    }
    return result;
}

}  // namespace

RectTransform& ScrollRect::View() const {
    return viewport ? *viewport : RectOf(Object());
}

void ScrollRect::Relink(const CopyMap& copies) {
    copies.Relink(content), copies.Relink(viewport);
    copies.Relink(horizontalScrollbar), copies.Relink(verticalScrollbar);
}

void ScrollRect::Start() {
    if (horizontalScrollbar) {
        horizontalScrollbar->onValueChanged.Subscribe(this, [this](float value) { OnScrollbar(0, value); });
    }
    if (verticalScrollbar) {
        verticalScrollbar->onValueChanged.Subscribe(this, [this](float value) { OnScrollbar(1, value); });
    }
    // Gives the handles their size and place before the content first moves.
    ShowScrollbars();
}

Rect ScrollRect::ContentBounds(Vec2 position) const {
    const Rect local = content->LocalRect();
    const Vec2 min = content->AnchorReference() + position + local.Min();
    Vec2 low = min, high = min + local.Size();
    const Vec2 view = View().LocalRect().Size();
    for (int axis = 0; axis < 2; ++axis) {
        const float extra = view[axis] - local.Size()[axis];
        // Content of 300 in a view of 400 with its pivot at the top grows by 100 at the bottom
        // only, so a short list rests against the top edge.
        if (extra > 0) low[axis] -= extra * content->pivot[axis], high[axis] += extra * (1 - content->pivot[axis]);
    }
    return Rect::FromCorners(low, high);
}

Vec2 ScrollRect::OffsetAt(Vec2 position) const {
    if (movementType == MovementType::Unrestricted || !content) return Vec2(0);
    const Rect bounds = ContentBounds(position), view = View().LocalRect();
    Vec2 offset{0};
    for (int axis = 0; axis < 2; ++axis) {
        if (axis == 0 ? !horizontal : !vertical) continue;
        // A gap of 20 at the low edge gives `below` = -20, the very move that closes it. The
        // bounds are at least as long as the view, so there is no gap at both ends. The small
        // tolerance keeps rounding from starting the spring again.
        const float below = view.Min()[axis] - bounds.Min()[axis], above = view.Max()[axis] - bounds.Max()[axis];
        if (below < -0.001f) {
            offset[axis] = below;
        } else if (above > 0.001f) {
            offset[axis] = above;
        }
    }
    return offset;
}

Vec2 ScrollRect::NormalizedPosition() const {
    if (!content) return Vec2(0);
    const Rect bounds = ContentBounds(content->AnchoredPosition()), view = View().LocalRect();
    Vec2 position{0};
    for (int axis = 0; axis < 2; ++axis) {
        const float room = bounds.Size()[axis] - view.Size()[axis];
        // Content of 1000 in a view of 400 leaves room for 600; with its low edge 150 before the
        // view's, the position is 0.25. Without room it is 0, which also avoids dividing by zero.
        position[axis] = room > 0.001f ? (view.Min()[axis] - bounds.Min()[axis]) / room : 0;
    }
    return position;
}

void ScrollRect::SetNormalizedPosition(Vec2 wanted) {
    if (!content) return;
    const Vec2 current = content->AnchoredPosition();
    const Rect bounds = ContentBounds(current), view = View().LocalRect();
    Vec2 position = current;
    for (int axis = 0; axis < 2; ++axis) {
        const float room = bounds.Size()[axis] - view.Size()[axis];
        // The inverse of `NormalizedPosition`: in that example, going from 0.25 to 0.5 moves the
        // content by -300 + 150 = -150.
        if (room > 0) position[axis] += view.Min()[axis] - wanted[axis] * room - bounds.Min()[axis];
    }
    // Otherwise a glide still under way would carry the content off the place just set.
    _velocity = Vec2(0);
    MoveContent(position);
}

void ScrollRect::MoveContent(Vec2 position) {
    if (!horizontal) position.x = content->AnchoredPosition().x;
    if (!vertical) position.y = content->AnchoredPosition().y;
    // No event is raised when nothing moves, as when the content is held at an edge or the axis is
    // switched off.
    if (position == content->AnchoredPosition()) return;
    content->SetAnchoredPosition(position);
    // Applied now rather than in the next layout pass, so the local position is already right when
    // listeners run.
    content->Apply();
    ShowScrollbars();
    onValueChanged.RaiseThrough([](const auto& call) { Guarded(call); }, NormalizedPosition());
}

void ScrollRect::ShowScrollbars() {
    if (!content) return;
    // While this is set, `OnScrollbar` returns at once, so showing a position cannot scroll the
    // content in turn.
    _updatingScrollbars = true;
    const Rect bounds = ContentBounds(content->AnchoredPosition()), view = View().LocalRect();
    const Vec2 position = NormalizedPosition();
    Scrollbar* bars[] = {horizontalScrollbar.Get(), verticalScrollbar.Get()};
    for (int axis = 0; axis < 2; ++axis) {
        if (!bars[axis]) continue;
        const float over =
            std::max(0.0f, std::max(bounds.Min()[axis] - view.Min()[axis], view.Max()[axis] - bounds.Max()[axis]));
        // The handle shrinks as the content is pulled past an edge: with a view of 400 and content
        // of 1000, an overshoot of 50 takes it from 0.4 to 0.35.
        bars[axis]->SetSize(Clamp01((view.Size()[axis] - over) / std::max(bounds.Size()[axis], 1.0f)));
        bars[axis]->SetValue(position[axis], false);
    }
    _updatingScrollbars = false;
}

void ScrollRect::OnScrollbar(int axis, float value) {
    if (_updatingScrollbars) return;
    // Reads both axes and replaces one, so that the other keeps its place.
    Vec2 position = NormalizedPosition();
    position[axis] = value;
    SetNormalizedPosition(position);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*data*/) {
    _velocity = Vec2(0);
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!content) return;
    // From where the finger came down, so that the content keeps under it through the drag threshold.
    const auto local = View().ScreenToLocal(data.pressPosition);
    if (!local) return;
    _pointerStart = *local;
    _contentStart = content->AnchoredPosition();
    _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!_dragging || !content) return;
    const auto local = View().ScreenToLocal(data.position);
    if (!local) return;
    // Counted from the start of the drag, not from the last event, so the rubber stretch does not
    // feed into the next step.
    Vec2 position = _contentStart + (*local - _pointerStart);
    const Vec2 offset = OffsetAt(position);
    // Brings the content to the edge first; the elastic case then gives part of the overshoot
    // back. Pulled 100 past, the offset is -100, and subtracting `RubberDelta(-100, 400)` leaves
    // it about 48 past. Clamped content stays at the edge.
    position += offset;
    if (movementType == MovementType::Elastic) {
        const Vec2 view = View().LocalRect().Size();
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0) position[axis] -= RubberDelta(offset[axis], view[axis]);
        }
    }
    MoveContent(position);
}

void ScrollRect::OnEndDrag(PointerEventData& /*data*/) {
    _dragging = false;
}

void ScrollRect::Update() {
    if (!content) return;
    // Unscaled time keeps the list moving when the game's time is slowed or paused.
    const float dt = Time().unscaledDeltaTime;
    if (dt <= 0) return;
    const Vec2 current = content->AnchoredPosition();
    const Vec2 offset = OffsetAt(current);
    if (!_dragging && (offset != Vec2(0) || _velocity != Vec2(0))) {
        Vec2 position = current;
        for (int axis = 0; axis < 2; ++axis) {
            if (movementType == MovementType::Elastic && offset[axis] != 0) {
                float speed = _velocity[axis];
                // The spring starts with the speed of the glide, so a flick into an edge runs on
                // past it before it turns back.
                position[axis] = SmoothDamp(current[axis], current[axis] + offset[axis], speed, elasticity, dt);
                _velocity[axis] = std::abs(speed) < 1 ? 0 : speed;
            } else if (inertia) {
                // The power makes the slowing independent of the frame rate: at 0.135, a speed of
                // 100 falls to about 37 after half a second, in however many steps.
                _velocity[axis] *= std::pow(decelerationRate, dt);
                // Decay alone would creep on almost without end, so under one unit a second counts
                // as rest.
                if (std::abs(_velocity[axis]) < 1) _velocity[axis] = 0;
                position[axis] += _velocity[axis] * dt;
            } else {
                _velocity[axis] = 0;
            }
        }
        // Measured again, because the glide above may have crossed an edge since `offset` was
        // taken.
        if (movementType == MovementType::Clamped) position += OffsetAt(position);
        MoveContent(position);
    }
    if (_dragging && inertia) {
        const Vec2 speed = (content->AnchoredPosition() - _previous) / dt;
        // Blends over several frames, so one jerky frame does not decide the flick: at 0.016 s the
        // new speed counts for 0.16, and from 0.1 s on it replaces the old. A finger that rests
        // before lifting lets the speed fade.
        _velocity = glm::mix(_velocity, speed, std::min(1.0f, dt * 10));
    }
    // Stored last, after this frame's own movement, so the next difference holds only what has
    // moved since.
    _previous = content->AnchoredPosition();
}

}  // namespace KIVO::UI
