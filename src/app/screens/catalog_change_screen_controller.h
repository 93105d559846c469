#pragma once

#include <string>

namespace KIVO::App {

/// The catalogue country screen's class. Its two functions keep the chosen catalogue, which the start needs first.
class CatalogChangeScreenController {
public:
    /// The settings key of the chosen catalogue locale.
    static constexpr const char* CURRENT_CATALOG_KEYSTORE = "KivoCatalogApp-SelectedCatalog";

    /// The stored choice, empty when there is none.
    static std::string GetCatalogLocaleFromStorage();
    /// Stores the choice, which the settings store writes to disk in its own time.
    static void SaveCatalogLocaleToStorage(const std::string& locale);
};

}  // namespace KIVO::App
