#include "core/ui/core_templates.h"

#include "core/ui/alert_popup.h"
#include "core/ui/dialog_panel.h"
#include "engine/resources.h"
#include "engine/templates.h"

namespace KIVO::Core {

void RegisterCoreTemplates() {
    if (!Resources().Load<Template>("core/ui/AlertPopup")) {
        RegisterTemplate("core/ui/AlertPopup", [](SceneObject& root) { root.AddComponent<AlertPopup>(); });
    }
    if (!Resources().Load<Template>("core/ui/DialogPanel")) {
        RegisterTemplate("core/ui/DialogPanel", [](SceneObject& root) { root.AddComponent<DialogPanel>(); });
    }
}

}  // namespace KIVO::Core
