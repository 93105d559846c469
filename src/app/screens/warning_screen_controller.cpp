#include "app/screens/warning_screen_controller.h"

#include "app/network_monitor.h"

namespace KIVO::App {

void WarningScreenController::Start() {
    NetworkMonitor::Spawn();
    NetworkMonitor::EnableMonitor(true);
}

void WarningScreenController::OnButtonOkPressed() {
    stateManager->GoToScanCatalog();
    stateManager->ClearPreviousStack();
}

}  // namespace KIVO::App
