#pragma once

#include "engine/scene/component.h"

namespace KIVO {
class Camera;
}
namespace KIVO::UI {
class Canvas;
class RectTransform;
}  // namespace KIVO::UI

namespace KIVO::App {

/// Places and scales the sprite mask on its object so that, seen through an orthographic camera, it covers the same
/// part of the screen as a UI rectangle; models drawn inside the mask then show only within that rectangle. It
/// matches one frame after each enabling, once the layout stands.
class SpriteMaskSizeAndPositonMatcher final : public Component {
public:
    Ref<UI::RectTransform> target;
    /// Set on the scene object; nothing here reads it.
    Ref<UI::Canvas> canvas;
    Ref<Camera> cam;  ///< orthographic
    /// The mask picture's size in world units (pixels ÷ `pixelsPerUnit`), taken at wake-up.
    float reductionFactorX = 10, reductionFactorY = 10;
    float pixelsPerUnit = 0;

    /// Matches now, with the target where the last layout put it.
    void Reposition();

protected:
    void Awake() override;
    void OnEnable() override;

private:
    Routine RepositionNextFrame();
};

}  // namespace KIVO::App
