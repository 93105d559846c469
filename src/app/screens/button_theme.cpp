/*
 * Records its theme as the current one and moves to the product state when the button on its
 * object is clicked.
 */
#include "app/screens/button_theme.h"

#include "app/data_manager.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"

namespace KIVO::App {

void ButtonTheme::Awake() {
    if (auto* button = Object().GetComponent<UI::Button>()) button->onClick.Subscribe(this, &ButtonTheme::OnSelect);
}

void ButtonTheme::SetButtonInfo(std::string id, std::shared_ptr<Sprite> themeImage) {
    themeId = std::move(id);
    if (auto* image = Object().GetComponent<UI::Image>()) image->sprite = std::move(themeImage);
}

void ButtonTheme::OnSelect() {
    // Set before the state change, so that whatever the change triggers already finds the new
    // theme.
    DataManager::Current().currentThemeId = themeId;
    stateManager->GoToProduct();
}

}  // namespace KIVO::App
