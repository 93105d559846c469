/*
 * Turns on connection monitoring at start; OK enters the scan state first, which pushes the
 * warning state, and only then empties the stack.
 */
#include "app/screens/warning_screen_controller.h"

#include "app_support/connection_monitor.h"

namespace KIVO::App {

void WarningScreenController::Start() {
    ConnectionMonitor::Spawn();
    ConnectionMonitor::EnableMonitor(true);
}

void WarningScreenController::OnButtonOkPressed() {
    stateManager->GoToScanCatalog();
    stateManager->ClearPreviousStack();
}

}  // namespace KIVO::App
