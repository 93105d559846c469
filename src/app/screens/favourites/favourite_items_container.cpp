/*
 * Compares the pointer's position between consecutive frames while the parent's scroll view is
 * being dragged, and raises the event when one frame's step exceeds the threshold.
 */
#include "app/screens/favourites/favourite_items_container.h"

#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/scroll_rect.h"

namespace KIVO::App {

void FavouriteItemsContainer::Update() {
    const SceneObject* view = Object().Parent();
    const auto* scroll = view ? view->GetComponent<UI::ScrollRect>() : nullptr;
    const bool dragging = scroll && scroll->IsDragging();
    const Vec2 pointer = Input().PointerPosition();
    // The first frame of a drag never counts, as the last position may predate the touch.
    if (dragging && _wasDragging && glm::distance(pointer, _lastPointer) > dragTreshold) contentDragged.Raise();
    _wasDragging = dragging;
    _lastPointer = pointer;
}

}  // namespace KIVO::App
