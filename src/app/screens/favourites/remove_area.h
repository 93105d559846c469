#pragma once

#include "app/screens/favourites/bubble.h"
#include "base/event.h"
#include "engine/scene/component.h"
#include "engine/tween/easing.h"
#include "engine/ui/event_system.h"

namespace KIVO::App {

/// The strip that slides up from the bottom edge while a bubble is selected or dragged; a bubble dropped on it is
/// offered for removal. Offline it stays hidden, so nothing can be dropped on it.
class RemoveArea final : public Component, public UI::DropHandler {
public:
    float visibleYPosition = 70;
    float hiddenYPosition = -70;
    float moveDuration = 0.4f;  ///< seconds
    Ease moveEaseFunction = Ease::InOutBack;
    float overshoot = 2;

    BubbleRemoveEvent OnBubbleRemove;

    void AnimateInOut(bool active);
    /// Lights the strip up while the dialog is open, through the `Highlightable` on its object.
    void Highlight(bool on);
    bool Shown() const { return _shown; }

    void OnDrop(UI::PointerEventData& data) override;

protected:
    void Awake() override;

private:
    bool _shown = false;
};

}  // namespace KIVO::App
