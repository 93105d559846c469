#pragma once

namespace KIVO {
class SceneObject;
}

namespace KIVO::App {

/// The resource path of the catalogue app's scene template.
inline constexpr const char* CATALOG_APP_SCENE = "app/CatalogApp";

/// Registers the scene template once: the in-house library's root object, the camera over the page, page tracking,
/// the navigation and every screen of the app, and the main manager that starts them.
void RegisterCatalogAppScene();

/// The keys of the demo's desk camera: the right and left arrows (or page down and up) turn the catalogue's pages,
/// the down arrow takes it off the desk or puts it back.
inline constexpr const char* DESK_CAMERA_KEYS =
    "Right arrow or Page Down: next spread; Left arrow or Page Up: previous spread; "
    "Down arrow: take the catalogue away or put it back; Escape: back";

}  // namespace KIVO::App
