#pragma once

namespace KIVO {
class SceneObject;
}

namespace KIVO::App {

class StateManager;

/// Whether the device is a tablet: a screen diagonal of 6.9 inches or more.
bool IsTabletDevice();
/// Builds the favourites screen, inactive, with its controller wired to `states`.
SceneObject& BuildFavouritesScreen(StateManager& states);

}  // namespace KIVO::App
