#pragma once

#include "engine/ui/layout.h"

namespace KIVO::UI {
class Canvas;
}

namespace KIVO::App {

/// Sizes the cells of the grid on its object so that `elementsPerColumn` of them, with the spacing and the padding,
/// fill the parent's width; their height follows from the ratio. Lengths are canvas units.
class GridLayoutCellSizeSetter final : public Component {
public:
    /// The grid on the same object and the parent's rectangle, both taken at wake-up.
    Ref<UI::GridLayoutGroup> grid;
    Ref<UI::RectTransform> parentRectTransform;
    /// Set on the scene object; nothing here reads it.
    Ref<UI::Canvas> canvas;

    /// The number of columns, in spite of its name; less than 1 counts as 1.
    int elementsPerColumn = 3;
    /// Cell height over cell width. The themes screen sets it from the first theme picture.
    float elementHeightToWidthRatio = 1;
    UI::Padding padding;
    Vec2 spacing{0};

    /// Gives the grid the spacing, the padding, a fixed column count and the cell size. Runs at start and each time
    /// the component is enabled.
    void Apply();

protected:
    void Awake() override;
    void OnEnable() override { Apply(); }
    void Start() override { Apply(); }
};

}  // namespace KIVO::App
