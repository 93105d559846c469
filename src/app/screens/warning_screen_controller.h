#pragma once

#include "app/state_manager.h"
#include "engine/scene/component.h"

namespace KIVO::App {

/// The safety notice before the camera opens; its OK leads to the scan screen, which becomes the bottom of the
/// back stack.
class WarningScreenController final : public Component {
public:
    Ref<StateManager> stateManager;
    void OnButtonOkPressed();
};

}  // namespace KIVO::App
