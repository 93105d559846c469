/*
 * Shows and hides elements by toggling their object; stackable ones also report to the UI manager,
 * which must be set before Open or Close.
 */
#include "ui_kit/ui_stackable_element.h"

#include "engine/scene/scene_object.h"
#include "ui_kit/ui_manager.h"

namespace KIVO::Core {

void UiStackableElement::SetContext(UIManager& uiManager) {
    _uiManager = &uiManager;
}

void UiFragment::Init(UIManager& uIManager) {
    _uiManager = &uIManager;
}

void UiStackableElement::Open() {
    Object().SetActive(true);
    _uiManager->AddStackableElement(*this);
}

void UiStackableElement::Close() {
    Object().SetActive(false);
    // Popped after hiding, because the pop may refocus the element below or close the manager.
    _uiManager->RemoveStackableElement();
}

void UiStackableElement::Relink(const CopyMap& copies) {
    copies.Relink(_uiManager);
}

void UiFragment::Open() {
    Object().SetActive(true);
}

void UiFragment::Close() {
    Object().SetActive(false);
}

}  // namespace KIVO::Core
