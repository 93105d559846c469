#include "engine/ui/layout.h"

#include <map>

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"

namespace KIVO::UI {
namespace {

int I(Axis axis) {
    return axis == Axis::Horizontal ? 0 : 1;
}

float PaddingOf(const Padding& p, Axis axis) {
    return axis == Axis::Horizontal ? p.left + p.right : p.top + p.bottom;
}

/// The sizes of one pass, worked out once for each rectangle, children first.
class Pass {
public:
    explicit Pass(Axis axis) : _axis(axis) {}

    LayoutSizes Of(const RectTransform& rect) {
        if (const auto found = _sizes.find(&rect); found != _sizes.end()) return found->second;
        LayoutSizes sizes;
        const int i = I(_axis);
        if (auto* group = rect.Object().GetComponent<LayoutGroup>(); group && group->Enabled()) {
            std::vector<LayoutSizes> children;
            for (RectTransform* child : group->LaidOutChildren()) children.push_back(Of(*child));
            sizes = group->Measure(_axis, children);
        } else {
            for (const auto& component : rect.Object().Components()) {
                const auto* graphic = dynamic_cast<const Graphic*>(component.get());
                if (!graphic || !graphic->Enabled()) continue;
                if (const auto preferred = graphic->PreferredSize(rect.Size().x)) {
                    sizes.preferred = std::max(sizes.preferred, (*preferred)[i]);
                }
            }
        }
        if (const auto* element = rect.Object().GetComponent<LayoutElement>(); element && element->Enabled()) {
            const auto& min = _axis == Axis::Horizontal ? element->minWidth : element->minHeight;
            const auto& preferred = _axis == Axis::Horizontal ? element->preferredWidth : element->preferredHeight;
            const auto& flexible = _axis == Axis::Horizontal ? element->flexibleWidth : element->flexibleHeight;
            if (min) sizes.min = *min;
            if (preferred) sizes.preferred = *preferred;
            if (flexible) sizes.flexible = *flexible;
        }
        sizes.preferred = std::max(sizes.preferred, sizes.min);
        return _sizes[&rect] = sizes;
    }

    /// Fitters, then the group's placing of the children, then the same below.
    void Place(RectTransform& rect) {
        SceneObject& object = rect.Object();
        if (const auto* fitter = object.GetComponent<ContentSizeFitter>(); fitter && fitter->Enabled()) {
            const auto fit = _axis == Axis::Horizontal ? fitter->horizontalFit : fitter->verticalFit;
            if (fit != ContentSizeFitter::Fit::Unconstrained) {
                const LayoutSizes sizes = Of(rect);
                rect.SetSize(_axis, fit == ContentSizeFitter::Fit::MinSize ? sizes.min : sizes.preferred);
            }
        }
        if (const auto* fitter = object.GetComponent<AspectRatioFitter>(); fitter && fitter->Enabled()) {
            fitter->Fit(rect);
        }
        if (auto* group = object.GetComponent<LayoutGroup>(); group && group->Enabled()) {
            const auto children = group->LaidOutChildren();
            std::vector<LayoutSizes> sizes;
            for (RectTransform* child : children) sizes.push_back(Of(*child));
            group->Arrange(_axis, children, sizes);
        }
        for (Transform* child : object.GetTransform().Children()) {
            if (!child->Object().ActiveSelf()) continue;
            if (auto* childRect = child->Object().GetComponent<RectTransform>()) Place(*childRect);
        }
    }

    /// Sizes below change as the pass places them.
    void Forget() { _sizes.clear(); }

private:
    Axis _axis;
    std::map<const RectTransform*, LayoutSizes> _sizes;
};

void ApplyAll(RectTransform& rect) {
    rect.Apply();
    for (Transform* child : rect.GetTransform().Children()) {
        if (auto* childRect = child->Object().GetComponent<RectTransform>()) ApplyAll(*childRect);
    }
}

}  // namespace

LayoutSizes SizesOf(const RectTransform& rect, Axis axis) {
    return Pass(axis).Of(rect);
}

void RebuildLayout(RectTransform& root) {
    for (const Axis axis : {Axis::Horizontal, Axis::Vertical}) {
        Pass pass(axis);
        pass.Place(root);
    }
    ApplyAll(root);
}

void SetChildAlongAxis(RectTransform& child, Axis axis, float position, std::optional<float> size) {
    const int i = I(axis);
    child.anchorMin[i] = child.anchorMax[i] = axis == Axis::Horizontal ? 0.0f : 1.0f;
    if (size) child.sizeDelta[i] = *size;
    const float extent = child.sizeDelta[i];
    Vec2 anchored = child.AnchoredPosition();
    anchored[i] =
        axis == Axis::Horizontal ? position + extent * child.pivot.x : -position - extent * (1 - child.pivot.y);
    child.SetAnchoredPosition(anchored);
}

std::vector<RectTransform*> LayoutGroup::LaidOutChildren() const {
    std::vector<RectTransform*> children;
    for (Transform* child : GetTransform().Children()) {
        SceneObject& object = child->Object();
        if (!object.ActiveSelf()) continue;
        auto* rect = object.GetComponent<RectTransform>();
        const auto* element = object.GetComponent<LayoutElement>();
        if (rect && !(element && element->Enabled() && element->ignoreLayout)) children.push_back(rect);
    }
    return children;
}

float LayoutGroup::StartOffset(Axis axis, float required) const {
    const int i = I(axis);
    const float available = RectOf(Object()).Size()[i];
    const float surplus = available - (required + PaddingOf(padding, axis));
    return (axis == Axis::Horizontal ? padding.left : padding.top) + surplus * childAlignment[i];
}

LayoutSizes LinearLayoutGroup::ChildSizes(Axis axis, const RectTransform& child, const LayoutSizes& asked) const {
    const bool control = axis == Axis::Horizontal ? childControlWidth : childControlHeight;
    const bool expand = axis == Axis::Horizontal ? childForceExpandWidth : childForceExpandHeight;
    LayoutSizes sizes = asked;
    if (!control) sizes = {child.sizeDelta[I(axis)], child.sizeDelta[I(axis)], 0};
    if (expand) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

LayoutSizes LinearLayoutGroup::Measure(Axis axis, const std::vector<LayoutSizes>& children) const {
    const bool along = (axis == Axis::Vertical) == _vertical;
    const auto rects = LaidOutChildren();
    LayoutSizes total;
    for (size_t c = 0; c < children.size(); ++c) {
        const LayoutSizes s = ChildSizes(axis, *rects[c], children[c]);
        if (along) {
            total.min += s.min + (c > 0 ? spacing : 0);
            total.preferred += s.preferred + (c > 0 ? spacing : 0);
            total.flexible += s.flexible;
        } else {
            total.min = std::max(total.min, s.min);
            total.preferred = std::max(total.preferred, s.preferred);
            total.flexible = std::max(total.flexible, s.flexible);
        }
    }
    const float pad = PaddingOf(padding, axis);
    total.min += pad;
    total.preferred = std::max(total.preferred + pad, total.min);
    return total;
}

void LinearLayoutGroup::Arrange(Axis axis, const std::vector<RectTransform*>& given,
                                const std::vector<LayoutSizes>& givenSizes) {
    std::vector<RectTransform*> children = given;
    std::vector<LayoutSizes> asked = givenSizes;
    if (reverseArrangement) std::ranges::reverse(children), std::ranges::reverse(asked);
    const int i = I(axis);
    const bool control = axis == Axis::Horizontal ? childControlWidth : childControlHeight;
    const float size = RectOf(Object()).Size()[i];
    const bool along = (axis == Axis::Vertical) == _vertical;
    if (!along) {
        const float inner = size - PaddingOf(padding, axis);
        for (size_t c = 0; c < children.size(); ++c) {
            const LayoutSizes s = ChildSizes(axis, *children[c], asked[c]);
            // A child's minimum wins over a smaller group, as it does along the axis.
            const float required = std::clamp(inner, s.min, std::max(s.min, s.flexible > 0 ? size : s.preferred));
            const float start = StartOffset(axis, required);
            if (control) {
                SetChildAlongAxis(*children[c], axis, start, required);
            } else {
                const float inCell = (required - children[c]->sizeDelta[i]) * childAlignment[i];
                SetChildAlongAxis(*children[c], axis, start + inCell);
            }
        }
        return;
    }
    const LayoutSizes total = Measure(axis, asked);
    float position = axis == Axis::Horizontal ? padding.left : padding.top;
    float perFlexible = 0;
    const float surplus = size - total.preferred;
    if (surplus > 0) {
        if (total.flexible == 0) position = StartOffset(axis, total.preferred - PaddingOf(padding, axis));
        if (total.flexible > 0) perFlexible = surplus / total.flexible;
    }
    float betweenMinAndPreferred = 0;
    if (total.min != total.preferred)
        betweenMinAndPreferred = Clamp01((size - total.min) / (total.preferred - total.min));
    for (size_t c = 0; c < children.size(); ++c) {
        const LayoutSizes s = ChildSizes(axis, *children[c], asked[c]);
        const float childSize = std::lerp(s.min, s.preferred, betweenMinAndPreferred) + s.flexible * perFlexible;
        if (control) {
            SetChildAlongAxis(*children[c], axis, position, childSize);
        } else {
            const float inCell = (childSize - children[c]->sizeDelta[i]) * childAlignment[i];
            SetChildAlongAxis(*children[c], axis, position + inCell);
        }
        position += childSize + spacing;
    }
}

glm::ivec2 GridLayoutGroup::CellCounts(size_t count) const {
    const int n = std::max<int>(1, int(count));
    const Vec2 size = RectOf(Object()).Size();
    int columns = 1, rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = std::max(1, constraintCount);
        rows = (n + columns - 1) / columns;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = std::max(1, constraintCount);
        columns = (n + rows - 1) / rows;
    } else {
        const float room = size.x - padding.left - padding.right + spacing.x + 0.001f;
        columns = std::clamp(int(std::floor(room / (cellSize.x + spacing.x))), 1, std::max(1, n));
        rows = (n + columns - 1) / columns;
    }
    return {columns, rows};
}

LayoutSizes GridLayoutGroup::Measure(Axis axis, const std::vector<LayoutSizes>& children) const {
    const size_t n = children.size();
    if (axis == Axis::Horizontal) {
        int least = 1, preferred = int(std::ceil(std::sqrt(double(std::max<size_t>(n, 1)))));
        if (constraint == Constraint::FixedColumnCount) least = preferred = std::max(1, constraintCount);
        if (constraint == Constraint::FixedRowCount) {
            least = preferred = (int(n) + std::max(1, constraintCount) - 1) / std::max(1, constraintCount);
        }
        const auto width = [&](int columns) {
            return padding.left + padding.right + (cellSize.x + spacing.x) * float(columns) - spacing.x;
        };
        return {width(least), width(preferred), 0};
    }
    const int rows = CellCounts(n).y;
    const float height = padding.top + padding.bottom + (cellSize.y + spacing.y) * float(rows) - spacing.y;
    return {height, height, 0};
}

void GridLayoutGroup::Arrange(Axis axis, const std::vector<RectTransform*>& children,
                              const std::vector<LayoutSizes>& /*sizes*/) {
    const glm::ivec2 counts = CellCounts(children.size());
    const int used = std::min<int>(counts.x, int(children.size()));
    const int i = I(axis);
    const float required = (cellSize[i] + spacing[i]) * float(axis == Axis::Horizontal ? used : counts.y) - spacing[i];
    const float start = StartOffset(axis, required);
    for (size_t c = 0; c < children.size(); ++c) {
        const int cell = axis == Axis::Horizontal ? int(c) % counts.x : int(c) / counts.x;
        SetChildAlongAxis(*children[c], axis, start + (cellSize[i] + spacing[i]) * float(cell), cellSize[i]);
    }
}

void AspectRatioFitter::Fit(RectTransform& rect) const {
    if (aspectMode == Mode::None || aspectRatio <= 0) return;
    if (aspectMode == Mode::WidthControlsHeight) return rect.SetSize(Axis::Vertical, rect.Size().x / aspectRatio);
    if (aspectMode == Mode::HeightControlsWidth) return rect.SetSize(Axis::Horizontal, rect.Size().y * aspectRatio);
    const Vec2 parent = rect.ParentRect().Size();
    if (parent.y <= 0) return;
    const bool wider = parent.x / parent.y > aspectRatio;
    Vec2 size = parent;
    if (wider == (aspectMode == Mode::FitInParent)) {
        size.x = parent.y * aspectRatio;
    } else {
        size.y = parent.x / aspectRatio;
    }
    rect.anchorMin = rect.anchorMax = Vec2(0.5f);
    rect.sizeDelta = size;
    rect.SetAnchoredPosition(Vec2(0));
}

}  // namespace KIVO::UI
