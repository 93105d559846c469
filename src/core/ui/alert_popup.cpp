#include "core/ui/alert_popup.h"

#include "engine/scene/scene_object.h"

namespace KIVO::Core {

void AlertPopup::Awake() {
    Object().KeepAcrossScenes();
}

void AlertPopup::Show(const std::optional<std::string>& title, const std::optional<std::string>& message) {
    Object().SetActive(true);
    SetHeadline(title);
    SetMessage(message);
}

void AlertPopup::Close() {
    Object().SetActive(false);
}

}  // namespace KIVO::Core
