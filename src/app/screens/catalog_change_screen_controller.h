#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/event.h"
#include "engine/scene/component.h"

namespace KIVO {
class Template;
}

namespace KIVO::App {

class CatalogLanguageOption;
class CountriesMapper;
class StateManager;

/// The catalogue country screen: the countries of the country table in alphabetical order, each with its flag, the
/// chosen one ticked and repeated in the header. A tap stores the choice at once; leaving with another country than
/// on entry starts the catalogue's set-up again at the welcome screen, leaving with the same one simply goes back.
class CatalogChangeScreenController final : public Component {
public:
    /// The settings key of the chosen catalogue locale.
    static constexpr const char* CURRENT_CATALOG_KEYSTORE = "KivoCatalogApp-SelectedCatalog";

    /// The stored choice, empty when there is none.
    static std::string GetCatalogLocaleFromStorage();
    /// Stores the choice, which the settings store writes to disk in its own time.
    static void SaveCatalogLocaleToStorage(const std::string& locale);

    // Scene values.
    Ref<StateManager> stateManager;
    /// The country table, which outlives the scene; without one the screen logs an error and lists nothing.
    const CountriesMapper* countriesMapper = nullptr;
    /// Builds one country row, a `CatalogLanguageOption` on its root.
    std::shared_ptr<const Template> catalogOptionPrefab;
    Ref<CatalogLanguageOption> headerOption;
    Ref<SceneObject> listContainer;

    /// Raised with the chosen locale; every row listens and ticks itself when it is that locale's.
    Event<const std::string&> languageChangedEvent;

    /// The exit button's and the back key's handler.
    void OnExitScreenButtonPressed();

    /// The rows, in the order shown; built at the first showing and kept for the life of the scene.
    const std::vector<Ref<CatalogLanguageOption>>& Options() const { return _options; }
    const std::string& CurrentCatalog() const { return currentCatalog; }
    const std::string& SavedCatalog() const { return savedCatalog; }

protected:
    void OnEnable() override;

private:
    void BuildOptions();
    void OnOptionClicked(CatalogLanguageOption& option);

    std::vector<Ref<CatalogLanguageOption>> _options;
    std::string currentCatalog;
    std::string savedCatalog;
};

}  // namespace KIVO::App
