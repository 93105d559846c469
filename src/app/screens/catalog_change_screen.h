#pragma once

namespace KIVO {
class SceneObject;
}

namespace KIVO::App {

class StateManager;

/// The resource path of the template of one country row.
inline constexpr const char* CATALOG_OPTION_TEMPLATE = "app/CatalogOption";

/// Builds the catalogue country screen, inactive, with its controller wired to `states` and the packaged country
/// table; registers the row template once.
SceneObject& BuildCatalogChangeScreen(StateManager& states);

}  // namespace KIVO::App
