#pragma once

#include "engine/render/overlay.h"
#include "engine/scene/component.h"

namespace KIVO {
class Camera;
}

namespace KIVO::UI {

class Graphic;

/// The root of a tree of UI rectangles, drawn over the scene. Its units are scaled so that the screen is
/// `referenceSize` wide (or high, by `matchHeight`); children draw in tree order, each over those before it.
/// A canvas below another draws on its own, in its own order, when `overrideSorting` is set.
class Canvas final : public Component, public Overlay {
public:
    /// A phone's canvas is 1080 units wide.
    Vec2 referenceSize{1080, 1920};
    /// 0 matches the width, 1 the height, and between them a mean.
    float matchHeight = 0;
    /// Instead: the screen's shorter side is `referenceSize.x` units, whichever way the device is turned, so that
    /// bars and buttons keep their size on a phone on its side and the extra length goes to the content.
    bool matchShorterSide = false;
    int sortingOrder = 0;
    /// For a canvas below another: draw by its own `sortingOrder` and not as part of the outer one.
    bool overrideSorting = false;
    /// Draws right after this camera's scene, or after all cameras when null.
    Ref<Camera> camera;

    /// Canvas units to pixels.
    float ScaleFactor() const;
    /// The screen in canvas units.
    Vec2 UnitSize() const;
    /// Whether it draws on its own: a root canvas, or one that overrides the sorting.
    bool IsRoot() const;
    /// Whether no canvas stands above it, so that it covers the screen.
    bool IsTopLevel() const;
    /// The canvas that draws this one, or itself.
    Canvas& RootCanvas();

    /// Places every rectangle below and runs the layouts, now.
    void RebuildLayout();

    // Overlay
    void Draw(DrawList& list) override;
    int SortingOrder() const override { return sortingOrder; }
    const Camera* DrawnWith() const override;

    /// The root canvases of the scene, the one drawn last first.
    static std::vector<Canvas*> TopFirst();

protected:
    void OnEnable() override;
    void OnDisable() override;
    std::unique_ptr<Component> Copy() const override { return std::make_unique<Canvas>(*this); }

private:
    void PlaceOnScreen();
};

}  // namespace KIVO::UI
