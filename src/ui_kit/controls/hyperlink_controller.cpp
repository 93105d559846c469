#include "ui_kit/controls/hyperlink_controller.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "base/log.h"
#include "engine/host/host.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/label.h"

namespace KIVO::Core {

void HyperlinkController::Awake() {
    _label = &Object().RequireComponent<UI::Label>();
}

bool HyperlinkController::IsOpenableLink(std::string_view address) {
    const size_t colon = address.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme(address.substr(0, colon));
    std::ranges::transform(scheme, scheme.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    const std::string_view rest = address.substr(colon + 1);
    if (scheme == "mailto") return !rest.empty() && rest.find('@') != std::string_view::npos;
    // A web address needs a host after the two slashes.
    return (scheme == "http" || scheme == "https") && rest.starts_with("//") && rest.size() > 2 && rest[2] != '/';
}

void HyperlinkController::OnPointerClick(UI::PointerEventData& data) {
    const std::optional<std::string> link = _label->LinkAt(data.position);
    if (!link) return;
    if (!IsOpenableLink(*link)) {
        Log::Warning("A link that is not http, https or mailto was not opened: " + *link);
        return;
    }
    CurrentHost().OpenUrl(*link);
}

}  // namespace KIVO::Core
