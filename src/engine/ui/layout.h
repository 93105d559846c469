#pragma once

#include <optional>
#include <vector>

#include "engine/ui/rect_transform.h"

namespace KIVO::UI {

/// What a rectangle asks of a layout along one axis, in canvas units.
struct LayoutSizes {
    float min = 0, preferred = 0;
    float flexible = 0;  ///< its share of the room that is left over; 0 takes none
};

/// Overrides what a rectangle asks of the layout that it is in; unset values are left to its contents.
class LayoutElement final : public Component {
public:
    bool ignoreLayout = false;  ///< the layout leaves it where it is
    std::optional<float> minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth, flexibleHeight;

    std::unique_ptr<Component> Copy() const override { return std::make_unique<LayoutElement>(*this); }
};

struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

/// Places its children. The layout runs in two passes, widths first, so that a text knows its width before it is
/// asked for its height.
class LayoutGroup : public Component {
public:
    Padding padding;
    /// Where the children sit when they leave room: x from the left (0) to the right (1), y from the top (0) to the
    /// bottom (1).
    Vec2 childAlignment{0, 0};

    /// The children that it places: active, and not ignoring layout.
    std::vector<RectTransform*> LaidOutChildren() const;

    virtual LayoutSizes Measure(Axis axis, const std::vector<LayoutSizes>& children) const = 0;
    virtual void Arrange(Axis axis, const std::vector<RectTransform*>& children,
                         const std::vector<LayoutSizes>& sizes) = 0;

protected:
    void Awake() override { RectOf(Object()); }
    /// Where a block `required` long (without padding) begins along the axis, from the left or the top.
    float StartOffset(Axis axis, float required) const;
};

/// A row (horizontal) or a column of children, in the order of the tree.
class LinearLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    /// On: the group sets the children's sizes from what they ask; off: they keep their own.
    bool childControlWidth = true, childControlHeight = true;
    /// Children share out the room that is left over, as if each were flexible.
    bool childForceExpandWidth = false, childForceExpandHeight = false;
    bool reverseArrangement = false;

    LayoutSizes Measure(Axis axis, const std::vector<LayoutSizes>& children) const override;
    void Arrange(Axis axis, const std::vector<RectTransform*>& children,
                 const std::vector<LayoutSizes>& sizes) override;

protected:
    explicit LinearLayoutGroup(bool vertical) : _vertical(vertical) {}

private:
    LayoutSizes ChildSizes(Axis axis, const RectTransform& child, const LayoutSizes& asked) const;

    bool _vertical;
};

class HorizontalLayoutGroup final : public LinearLayoutGroup {
public:
    HorizontalLayoutGroup() : LinearLayoutGroup(false) {}
    std::unique_ptr<Component> Copy() const override { return std::make_unique<HorizontalLayoutGroup>(*this); }
};

class VerticalLayoutGroup final : public LinearLayoutGroup {
public:
    VerticalLayoutGroup() : LinearLayoutGroup(true) {}
    std::unique_ptr<Component> Copy() const override { return std::make_unique<VerticalLayoutGroup>(*this); }
};

/// Cells of one size, row by row from the upper left.
class GridLayoutGroup final : public LayoutGroup {
public:
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100};
    Vec2 spacing{0};
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    /// Columns and rows for `count` children in the group's present width.
    glm::ivec2 CellCounts(size_t count) const;

    LayoutSizes Measure(Axis axis, const std::vector<LayoutSizes>& children) const override;
    void Arrange(Axis axis, const std::vector<RectTransform*>& children,
                 const std::vector<LayoutSizes>& sizes) override;
    std::unique_ptr<Component> Copy() const override { return std::make_unique<GridLayoutGroup>(*this); }
};

/// Gives its rectangle the size that its contents ask for.
class ContentSizeFitter final : public Component {
public:
    enum class Fit { Unconstrained, MinSize, PreferredSize };
    Fit horizontalFit = Fit::Unconstrained, verticalFit = Fit::Unconstrained;
    std::unique_ptr<Component> Copy() const override { return std::make_unique<ContentSizeFitter>(*this); }
};

/// Keeps its rectangle at a width-to-height ratio.
class AspectRatioFitter final : public Component {
public:
    enum class Mode { None, WidthControlsHeight, HeightControlsWidth, FitInParent, EnvelopeParent };
    Mode aspectMode = Mode::None;
    float aspectRatio = 1;  ///< width over height

    void Fit(RectTransform& rect) const;
    std::unique_ptr<Component> Copy() const override { return std::make_unique<AspectRatioFitter>(*this); }
};

/// What the rectangle asks along the axis: from its layout element, its layout group or its graphic.
LayoutSizes SizesOf(const RectTransform& rect, Axis axis);

/// Runs the layouts of the tree below `root` now, widths first; then places every rectangle.
void RebuildLayout(RectTransform& root);

/// Puts a child of a layout at `position` from its parent's left or top edge, with `size` when given.
void SetChildAlongAxis(RectTransform& child, Axis axis, float position, std::optional<float> size = std::nullopt);

}  // namespace KIVO::UI
