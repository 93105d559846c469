#include "app/screens/warning_screen_controller.h"

namespace KIVO::App {

void WarningScreenController::OnButtonOkPressed() {
    stateManager->GoToScanCatalog();
    stateManager->ClearPreviousStack();
}

}  // namespace KIVO::App
