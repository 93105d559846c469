/*
 * Shows and fills the progress indicator and switches a button's picture, visibility and
 * interactability; a missing image or button is passed over.
 */
#include "app_support/loading_indicator.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace KIVO::App {

void LoadingIndicator::Show(bool show) {
    Object().SetActive(show);
    if (show) GetTransform().SetAsLastSibling();
}

void LoadingIndicator::UpdateProgress(float progress) {
    if (progressFill) progressFill->fillAmount = progress;
}

void ButtonActive::SetActiveState(bool active) {
    isActive = active;
    if (auto* image = Object().GetComponent<UI::Image>()) image->sprite = active ? sprActive : sprInactive;
    // Without onInactiveHide the object's visibility is left alone, even when the state turns
    // active.
    if (onInactiveHide) Object().SetActive(active);
}

void ButtonActive::SetInteractable(bool interactable) {
    if (auto* button = Object().GetComponent<UI::Button>()) button->SetInteractable(interactable);
}

}  // namespace KIVO::App
