#pragma once

#include "base/event.h"
#include "engine/ui/selectable.h"

namespace KIVO::UI {

/// A handle that slides along a track, dragged by the finger or moved by a scroll view.
class Scrollbar final : public Selectable, public BeginDragHandler, public DragHandler {
public:
    enum class Direction { LeftToRight, BottomToTop, TopToBottom };

    /// A child of the scrollbar's object, which it stretches over the track as far as `Size` asks.
    Ref<RectTransform> handleRect;
    Direction direction = Direction::BottomToTop;
    Event<float> onValueChanged;

    /// 0 at the start of the track, 1 at its end.
    float Value() const { return _value; }
    void SetValue(float value, bool notify = true);
    /// The handle's share of the track, 0 to 1.
    float Size() const { return _size; }
    void SetSize(float size);

    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    std::unique_ptr<Component> Copy() const override { return std::make_unique<Scrollbar>(*this); }

protected:
    void Relink(const CopyMap& copies) override;

private:
    void ShowHandle();
    /// The value that puts the handle's centre under the pointer, less where it was grabbed.
    float ValueAt(Vec2 screenPoint) const;

    float _value = 0, _size = 0.2f;
    float _grabOffset = 0;  ///< along the track, from the handle's centre, in the track's units
};

}  // namespace KIVO::UI
