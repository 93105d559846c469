/*
 * Shows one of two objects and reports the state.
 */
#include "app/screens/favourites/highlightable.h"

#include "engine/scene/scene_object.h"

namespace KIVO::App {

void Highlightable::Activate(bool active) {
    _active = active;
    if (highlightedObject) highlightedObject->SetActive(active);
    if (normalObject) normalObject->SetActive(!active);
    // Raised after both objects are set, even when the state is unchanged.
    highlightEvent.Raise(active);
}

}  // namespace KIVO::App
