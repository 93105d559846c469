/*
 * Works out where a rectangle lies from its anchors, pivot and size difference, and writes the
 * outcome into the object's local position. Sizes are computed on demand: `LocalRect` and
 * `ParentRect` call each other up the tree until a top-level canvas or an object without a parent
 * rectangle ends the climb. Only `Apply` moves the object, so changed anchors alter the size at
 * once but the position at the next `Apply`.
 */
#include "engine/ui/rect_transform.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"

namespace KIVO::UI {

RectTransform& RectOf(SceneObject& object) {
    return object.GetOrAddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRectTransform() const {
    SceneObject* parent = Object().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRect() const {
    // A top-level canvas measures against its own unit size, centred on the origin: 800 by 600
    // runs from -400 to 400 and from -300 to 300.
    if (const Canvas* canvas = Object().GetComponent<Canvas>(); canvas && canvas->IsTopLevel()) {
        const Vec2 size = canvas->UnitSize();
        return {-size.x / 2, -size.y / 2, size.x, size.y};
    }
    const RectTransform* parent = ParentRectTransform();
    return parent ? parent->LocalRect() : Rect{};
}

Vec2 RectTransform::Reference(const Rect& parent) const {
    // With a parent from -200 to 200 and anchors at 0.25 and 0.75, the ends are -100 and 100;
    // pivot 0 picks -100, pivot 0.5 picks 0.
    const Vec2 low = parent.Min() + parent.Size() * anchorMin, high = parent.Min() + parent.Size() * anchorMax;
    return glm::mix(low, high, pivot);
}

Vec2 RectTransform::AnchoredPosition() const {
    // Someone moved the object since the last pass: the anchored position follows.
    const Vec2 local = GetTransform().LocalPosition();
    // Applied at 10 with anchored position 5, an object since moved to 30 reads 25. After
    // `SetAnchoredPosition` the stored value wins until the next `Apply`.
    if (_moved && local != _applied) return _anchoredPosition + (local - _applied);
    return _anchoredPosition;
}

Rect RectTransform::LocalRect() const {
    const Rect parent = ParentRect();
    const Vec2 size = parent.Size() * (anchorMax - anchorMin) + sizeDelta;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Corners RectTransform::WorldCorners() const {
    return CornersOf(LocalRect(), GetTransform().LocalToWorld());
}

bool RectTransform::ContainsScreenPoint(Vec2 point) const {
    const auto local = ScreenToLocal(point);
    return local && LocalRect().Contains(*local);
}

std::optional<Vec2> RectTransform::ScreenToLocal(Vec2 point) const {
    const Mat4& matrix = GetTransform().LocalToWorld();
    const glm::mat2 axes{Vec2(matrix[0]), Vec2(matrix[1])};
    // The columns are the rectangle's x and y axes on the screen; when they fall onto one line or
    // shrink to nothing, the matrix has no usable inverse.
    if (std::abs(glm::determinant(axes)) < 1e-9f) return std::nullopt;
    return glm::inverse(axes) * (point - Vec2(matrix[3]));
}

void RectTransform::SetSize(Axis axis, float size) {
    const int i = axis == Axis::Horizontal ? 0 : 1;
    // `LocalRect` solved for `sizeDelta`: 300 wide in a parent of 400 with anchors 0 and 1 gives
    // -100. The size holds only while the parent keeps its own, unless the anchors coincide.
    sizeDelta[i] = size - ParentRect().Size()[i] * (anchorMax[i] - anchorMin[i]);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int i = edge == Edge::Left || edge == Edge::Right ? 0 : 1;
    const bool fromEnd = edge == Edge::Right || edge == Edge::Top;
    const float anchor = fromEnd ? 1 : 0;
    Vec2 position = AnchoredPosition();
    anchorMin[i] = anchorMax[i] = anchor;
    sizeDelta[i] = size;
    // The position is the pivot's, so the inset is carried on to the pivot: inset 10, size 100 and
    // pivot 0.5 give 60 from the left edge and -60 from the right.
    position[i] = fromEnd ? -inset - size * (1 - pivot[i]) : inset + size * pivot[i];
    SetAnchoredPosition(position);
}

void RectTransform::Stretch(float left, float bottom, float right, float top) {
    anchorMin = Vec2(0), anchorMax = Vec2(1);
    sizeDelta = {-left - right, -bottom - top};
    // With the pivot at p the rectangle's left edge is at -p * width from it, so the pivot stands at
    // left + p * width from the parent's left; against the anchors' point that is left * (1 - p) - right * p.
    SetAnchoredPosition({left * (1 - pivot.x) - right * pivot.x, bottom * (1 - pivot.y) - top * pivot.y});
}

void RectTransform::Apply() {
    if (const Canvas* canvas = Object().GetComponent<Canvas>(); canvas && canvas->IsTopLevel()) return;
    // Takes in a move from outside before `_applied` is overwritten below; the other way round
    // that move would be lost.
    _anchoredPosition = AnchoredPosition();
    const Vec2 local = Reference(ParentRect()) + _anchoredPosition;
    const Vec3 old = GetTransform().LocalPosition();
    if (Vec2(old) != local) GetTransform().SetLocalPosition({local, old.z});
    _applied = local;
    _moved = true;
}

}  // namespace KIVO::UI
