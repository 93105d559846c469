#pragma once

#include "engine/render/draw_list.h"
#include "engine/scene/component.h"

namespace KIVO::UI {

enum class Axis { Horizontal, Vertical };
enum class Edge { Left, Right, Top, Bottom };

/// A rectangle placed in its parent's rectangle. Its anchors are fractions of the parent's rectangle; between them it
/// stretches, and `sizeDelta` is what it has more than the anchors span. Its pivot, a fraction of its own
/// rectangle, stands `anchoredPosition` away from the point that the pivot picks between the anchors. Units are the
/// canvas's. The object's local position follows, and a change to that local position moves the anchored position.
class RectTransform final : public Component {
public:
    Vec2 anchorMin{0.5f}, anchorMax{0.5f};
    Vec2 pivot{0.5f};
    Vec2 sizeDelta{100};

    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position) { _anchoredPosition = position, _moved = false; }

    /// In the object's own space, with the pivot at the origin.
    Rect LocalRect() const;
    Vec2 Size() const { return LocalRect().Size(); }
    /// The parent's rectangle in the parent's space: the screen's, in canvas units, for a canvas.
    Rect ParentRect() const;
    /// In world space, which for a canvas on the screen is pixels.
    Corners WorldCorners() const;
    Rect ScreenRect() const { return BoundsOf(WorldCorners()); }
    bool ContainsScreenPoint(Vec2 point) const;
    /// The point in the rectangle's own space under a screen point, or nothing where it is seen edge on.
    std::optional<Vec2> ScreenToLocal(Vec2 point) const;

    /// Keeps the anchors and sets the size along one axis.
    void SetSize(Axis axis, float size);
    void SetSize(Vec2 size) { SetSize(Axis::Horizontal, size.x), SetSize(Axis::Vertical, size.y); }
    /// Anchors to one edge of the parent, `inset` in from it, with that size along the axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);
    /// Stretches over the parent, less the margins.
    void Stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

    /// Writes the anchored position into the object's local position. The canvas does this in each layout pass.
    void Apply();

    /// The point between the anchors that the pivot picks, in the parent's space: where the anchored position counts
    /// from.
    Vec2 AnchorReference() const { return Reference(ParentRect()); }

    /// The rectangle transform of the parent object, or null.
    RectTransform* ParentRectTransform() const;

    std::unique_ptr<Component> Copy() const override { return std::make_unique<RectTransform>(*this); }

private:
    Vec2 Reference(const Rect& parent) const;

    Vec2 _anchoredPosition{0};
    Vec2 _applied{0};     ///< the local position last written
    bool _moved = false;  ///< whether `_applied` is in force
};

/// The rectangle transform of `object`, added when missing.
RectTransform& RectOf(SceneObject& object);

}  // namespace KIVO::UI
