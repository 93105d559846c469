#pragma once

#include <string>

#include "engine/math.h"

namespace KIVO {
class SceneObject;
}

namespace KIVO::App {

class StateManager;
struct CatalogPipeline;

/// Whether the screen is wider than tall, as a tablet on its side.
bool IsLandscape();
/// A screen's canvas in the app's way: as `ui::Screen`, keeping an upright phone's height when on its side.
SceneObject& AppScreen(std::string name, Color ground, int sortingOrder);

/// Each builds one screen of the app, inactive, with its controller wired to `states`, and returns its object.
SceneObject& BuildWelcomeScreen(StateManager& states);
SceneObject& BuildWarningScreen(StateManager& states);
SceneObject& BuildScanCatalogScreen(StateManager& states, const CatalogPipeline& pipeline);
/// `camera` is the AR camera's object, which the free viewer's gestures move.
SceneObject& BuildProductScreen(StateManager& states, const CatalogPipeline& pipeline, SceneObject& camera);
SceneObject& BuildThemesScreen(StateManager& states, const CatalogPipeline& pipeline);
/// The connection banners, over every screen.
SceneObject& BuildNetworkBanners();

}  // namespace KIVO::App
