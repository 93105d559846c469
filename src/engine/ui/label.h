#pragma once

#include "engine/text/text_layout.h"
#include "engine/ui/graphic.h"

namespace KIVO::UI {

/// Text in a rectangle, laid out again only when the text, its options or the rectangle change. `color` tints the
/// colours of `options` and of the tags.
class Label final : public Graphic {
public:
    const std::string& Text() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    /// `boxSize` is the rectangle's and is set by the label.
    TextOptions options;

    /// As laid out in the rectangle now. Positions count from the rectangle's lower left corner.
    const TextLayout& Layout() const;
    /// The id of the link under a screen point, or nothing.
    std::optional<std::string> LinkAt(Vec2 screenPoint) const;

    /// The width that the text asks for unwrapped, and the height it asks for wrapped at `width`.
    std::optional<Vec2> PreferredSize(float width) const override;

    std::unique_ptr<Component> Copy() const override { return std::make_unique<Label>(*this); }

protected:
    void Fill(DrawList& list, const Mat4& toScreen, const Rect& rect, Color drawn) override;

private:
    std::string _text;
    mutable TextLayout _layout;
    mutable std::string _laidText;
    mutable TextOptions _laidOptions;
    mutable bool _laid = false;
    /// The last answer of `PreferredSize`, which layouts ask for in each pass.
    mutable std::optional<Vec2> _measured;
    mutable float _measuredWidth = -1;
    mutable std::string _measuredText;
    mutable TextOptions _measuredOptions;
};

}  // namespace KIVO::UI
