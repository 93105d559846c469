#pragma once

#include <optional>

#include "engine/ui/rect_transform.h"

namespace KIVO::UI {

class Canvas;

/// Something a canvas draws in its object's rectangle. A graphic with `raycastTarget` takes the pointer there, so
/// that what lies under it gets nothing.
class Graphic : public Component {
public:
    Color color = Color::White();
    /// Set by controls as they change state; multiplies `color`.
    Color tint = Color::White();
    bool raycastTarget = true;

    RectTransform& Box() const { return RectOf(Object()); }
    /// The nearest canvas above, or null.
    Canvas* GetCanvas() const;
    /// Whether a pointer at this screen point lands on it: by default anywhere in its rectangle.
    virtual bool Hits(Vec2 screenPoint) const { return Box().ContainsScreenPoint(screenPoint); }

    /// `alpha` is what the canvas groups above leave of it.
    void DrawInto(DrawList& list, float alpha);
    /// The size it would like, where it has one: a picture's or a text's. `width` is the width that it has, for a
    /// text that wraps.
    virtual std::optional<Vec2> PreferredSize(float /*width*/) const { return std::nullopt; }

protected:
    void Awake() override { RectOf(Object()); }
    /// `toScreen` takes the object's space to pixels, `rect` is its rectangle there, `drawn` its colour.
    virtual void Fill(DrawList& list, const Mat4& toScreen, const Rect& rect, Color drawn) = 0;
};

/// Fades, disables or lets the pointer through a whole subtree.
class CanvasGroup final : public Component {
public:
    float alpha = 1;
    /// Off: the controls below take no input.
    bool interactable = true;
    /// Off: the pointer goes through everything below to what lies under it.
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    std::unique_ptr<Component> Copy() const override { return std::make_unique<CanvasGroup>(*this); }
};

/// Shows what lies below only inside its object's rectangle, with rounded corners, or as far as its image's sprite is
/// opaque. The pointer does not reach what it hides.
class Mask final : public Component {
public:
    /// In canvas units; used where the object's image has no sprite to mask with, or `useSpriteShape` is off.
    float cornerRadius = 0;
    bool useSpriteShape = false;
    /// Off: the object's own graphic is not drawn, only used as the shape.
    bool showMaskGraphic = true;

    void Push(DrawList& list) const;
    std::unique_ptr<Component> Copy() const override { return std::make_unique<Mask>(*this); }
};

}  // namespace KIVO::UI
