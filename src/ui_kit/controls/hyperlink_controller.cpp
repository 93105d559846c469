/*
 * Opens the link that lies under a click on a label; a click beside the links does nothing.
 */
#include "ui_kit/controls/hyperlink_controller.h"

#include <string>

#include "base/log.h"
#include "engine/host/host.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"

namespace KIVO::Core {

void HyperlinkController::Awake() {
    _label = &Object().RequireComponent<UI::Label>();
}

void HyperlinkController::OnPointerClick(UI::PointerEventData& data) {
    const std::optional<std::string> link = _label->LinkAt(data.position);
    if (!link) return;
    // Checked before the host is asked, so a refused link only reaches the log.
    if (!Host::IsOpenableAddress(*link)) {
        Log::Warning("A link that is not http, https or mailto was not opened: " + *link);
        return;
    }
    CurrentHost().OpenUrl(*link);
}

}  // namespace KIVO::Core
