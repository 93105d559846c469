/*
 * Defines the scenes that the program can start with and finds them by name. `ProgramScenes`
 * builds a new registry on each call.
 */
#include "boot/scene_registry.h"

#include <algorithm>

#include "boot/animations_scene.h"
#include "boot/brick_demo_scene.h"
#include "boot/catalog_scene.h"

namespace KIVO::Boot {

// The pointer leads into the vector, so a later `Add` may invalidate it. Of two entries with the
// same name, the first is found.
const SceneEntry* SceneRegistry::Find(const std::string& name) const {
    const auto found = std::ranges::find(_entries, name, &SceneEntry::name);
    return found == _entries.end() ? nullptr : &*found;
}

SceneRegistry ProgramScenes() {
    SceneRegistry scenes;
    scenes.Add({"catalog", "the catalogue app: point the camera at the catalogue and watch the models build",
                BuildCatalogScene});
    scenes.Add({"bricks", "lit toy bricks turning on a plate; a tap stops or starts them", BuildBrickDemoScene});
    scenes.Add(
        {"animations", "the animation system alone: load and play the catalogue's models by id", BuildAnimationsScene});
    return scenes;
}

}  // namespace KIVO::Boot
