#pragma once

#include "base/event.h"
#include "engine/math.h"
#include "engine/scene/component.h"

namespace KIVO::App {

/// On the favourites' scrolling content: a sweep of the content (not of a bubble) clears the selection, so that a
/// grown bubble does not ride along. It watches the scroll view rather than taking the drag, which the view needs.
class FavouriteItemsContainer final : public Component {
public:
    float dragTreshold = 10;  ///< pixels the finger moves in one frame before the sweep counts

    /// Raised in each frame of such a sweep.
    Event<> contentDragged;

protected:
    void Update() override;

private:
    Vec2 _lastPointer{0};
    bool _wasDragging = false;
};

}  // namespace KIVO::App
