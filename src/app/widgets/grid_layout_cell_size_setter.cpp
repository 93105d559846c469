/*
 * Takes the grid and the parent's rectangle at wake-up, then derives the cell size from the
 * parent's width.
 */
#include "app/widgets/grid_layout_cell_size_setter.h"

#include <algorithm>

#include "engine/scene/scene_object.h"

namespace KIVO::App {

void GridLayoutCellSizeSetter::Awake() {
    grid = Object().GetComponent<UI::GridLayoutGroup>();
    parentRectTransform = UI::RectOf(Object()).ParentRectTransform();
}

void GridLayoutCellSizeSetter::Apply() {
    if (!grid || !parentRectTransform) return;
    const int columns = std::max(1, elementsPerColumn);
    grid->spacing = spacing;
    grid->padding = padding;
    grid->constraint = UI::GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = columns;
    // A width of 1000 with 3 columns, spacing 20 and padding 30 on either side leaves 900, so
    // cells are 300 wide.
    const float room = parentRectTransform->Size().x - spacing.x * float(columns - 1) - (padding.left + padding.right);
    const float width = std::max(0.f, room / float(columns));
    grid->cellSize = {width, elementHeightToWidthRatio * width};
}

}  // namespace KIVO::App
