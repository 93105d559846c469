#pragma once

#include "engine/math.h"
#include "engine/scene/component.h"
#include "engine/ui/layout.h"

namespace KIVO::App {

/// Measures the bubbles on the favourites' scrolling content.
class RectProvider final : public Component {
public:
    /// The union of the boxes (anchored position ± half the size) of the direct children that are placed bubbles and
    /// stand still; inactive ones too with `includeInactive`. Nothing when no child counts.
    std::optional<Rect> GetRectContainingAllChildren(bool includeInactive) const;
};

/// Sizes the favourites' scrolling content to the bubbles, so that the scroll view reaches every one and no further.
/// The cells begin `padding.left` from the content's left edge, so the content spans from that edge to the far side
/// of the bubbles plus `padding.right`; with no bubble to measure it is as large as its padding. Requires a
/// `RectProvider` and a `LayoutElement` on its object, whose preferred and least sizes it sets.
class ContentEncapsulator final : public Component {
public:
    UI::Padding padding;
    /// The content is at least this wide, so that a view can always scroll its centre cell to the middle.
    float minimumWidth = 0;

    void UpdateValues() { SetLayoutValues(); }
    void SetLayoutValues();

protected:
    void Awake() override;

private:
    Ref<RectProvider> _rectProvider;
    Ref<UI::LayoutElement> _layoutElement;
};

}  // namespace KIVO::App
