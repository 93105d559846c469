#pragma once

namespace KIVO {
class SceneObject;
}

namespace KIVO::App {

class StateManager;

/// Each builds one screen of the app, inactive, with its controller wired to `states`, and returns its object.
SceneObject& BuildWelcomeScreen(StateManager& states);
SceneObject& BuildWarningScreen(StateManager& states);
SceneObject& BuildScanCatalogScreen(StateManager& states);
/// `modelHolder` is the 3D object that the page's pose moves; the screen builds its model under it.
SceneObject& BuildProductScreen(StateManager& states, SceneObject& modelHolder);

}  // namespace KIVO::App
