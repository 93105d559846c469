#pragma once

#include <string>

#include "engine/math.h"

namespace KIVO {
class SceneObject;
}

namespace KIVO::App {

class StateManager;

/// Whether the screen is wider than tall, as a tablet on its side.
bool IsLandscape();
/// A screen's canvas in the app's way: as `ui::Screen`, keeping an upright phone's height when on its side.
SceneObject& AppScreen(std::string name, Color ground, int sortingOrder);

/// Each builds one screen of the app, inactive, with its controller wired to `states`, and returns its object.
SceneObject& BuildWelcomeScreen(StateManager& states);
SceneObject& BuildWarningScreen(StateManager& states);
SceneObject& BuildScanCatalogScreen(StateManager& states);
/// `modelHolder` is the 3D object that the page's pose moves; the screen builds its model under it.
SceneObject& BuildProductScreen(StateManager& states, SceneObject& modelHolder);
SceneObject& BuildThemesScreen(StateManager& states);
/// The connection banners, over every screen.
SceneObject& BuildNetworkBanners();

}  // namespace KIVO::App
