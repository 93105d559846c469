/*
 * Assembles the root object in code, with the packaged settings loaded and adjusted before
 * `KivoRoot` is added as the last component.
 */
#include "core/root/kivo_root_object.h"

#include "core/localization/localization_manager.h"
#include "core/root/kivo_root.h"
#include "core/settings/resources_manager.h"
#include "core/utilities/thread_dispatcher.h"
#include "engine/scene/scene_object.h"

namespace KIVO::Core {

SceneObject& BuildKivoRootObject(const std::function<void(ResourcesManager&)>& adjust) {
    const BuildScope scope;
    SceneObject& object = SceneObject::Create("KivoRoot");
    auto& resources = object.AddComponent<ResourcesManager>();
    resources.LoadPackaged();
    // Runs after the load, which replaces each settings asset whole and would otherwise undo the
    // changes.
    if (adjust) adjust(resources);
    object.AddComponent<LocalizationManager>().LoadPackaged();
    object.AddComponent<Utilities::ThreadDispatcher>();
    object.AddComponent<KivoRoot>();
    return object;
}

}  // namespace KIVO::Core
