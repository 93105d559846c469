#include "app/screens/catalog_change_screen_controller.h"

#include "base/log.h"
#include "engine/settings/settings_store.h"

namespace KIVO::App {

std::string CatalogChangeScreenController::GetCatalogLocaleFromStorage() {
    return SettingsStore::Current().GetString(CURRENT_CATALOG_KEYSTORE);
}

void CatalogChangeScreenController::SaveCatalogLocaleToStorage(const std::string& locale) {
    Log::Info("Saving catalog locale to storage: " + locale);
    SettingsStore::Current().SetString(CURRENT_CATALOG_KEYSTORE, locale);
}

}  // namespace KIVO::App
