#pragma once

#include <memory>

#include "core/localization/locale.h"
#include "engine/routine.h"
#include "engine/scene/component.h"
#include "ui_kit/parental_gate_model.h"

namespace KIVO::Core {
class IVeltrixUIService;
}

namespace KIVO::App {

class StateManager;

/// The catalogue's door to the legal texts. It has nothing of its own: each showing asks for the parental gate, a
/// grown-up gets the policy list, and when that closes, or the gate is not passed, the screen steps back. The
/// language that was current when it opened is put back when it closes.
class ForGrownupsScreenController final : public Component {
public:
    /// Set with the scene.
    Ref<StateManager> stateManager;

    /// The gate's answer.
    void ShowPolicyPanel(Core::Result result);
    /// The windows kit's last window closed.
    void OnPolicyPanelClosed();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Steps back outside the showing that is still going on.
    static Routine BackNextFrame(Ref<ForGrownupsScreenController> self);

    std::weak_ptr<Core::IVeltrixUIService> _uiService;
    Core::Locale enterLocale;
};

/// The screen's object, inactive: a plain ground behind the kit's windows, with the controller on it.
SceneObject& BuildForGrownupsScreen(StateManager& states);

}  // namespace KIVO::App
