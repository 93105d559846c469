/*
 * Fills two of the root's install steps with lambdas, so no service is built here until the root
 * runs them. The UI service step takes the resources manager from the root and dereferences it
 * unchecked, so that must be set by then.
 */
#include "ui_kit/ui_kit_install.h"

#include "core/root/kivo_root.h"
#include "core/settings/resources_manager.h"
#include "engine/scene/scene_object.h"
#include "ui_kit/controller_navigation.h"
#include "ui_kit/controls/brickloader.h"
#include "ui_kit/templates/window_templates.h"
#include "ui_kit/veltrix_ui_service.h"

namespace KIVO::Core {

void InstallUiKit() {
    KivoRoot::Steps& steps = KivoRoot::InstallSteps();
    steps.brickloaderManager = [](KivoRoot& root) {
        root.brickloaderManager = &root.Object().GetOrAddComponent<BrickloaderManager>();
    };
    steps.uiService = [](KivoRoot& root) {
        ResourcesManager& resources = *root.resourcesManager;
        const UiPrefabs& prefabs = resources.KivoSettings().uiPrefabs;
        RegisterWindowTemplates(prefabs);
        root.veltrixUIService = std::make_shared<VeltrixUIService>(resources.GetUiConfiguration(), prefabs,
                                                                   resources.GetCoreConfiguration());
        // The instance check keeps a repeated run of this step from making a second navigation
        // object.
        if (!ControllerNavigation::Instance()) {
            SceneObject::Create("ControllerNavigation").AddComponent<ControllerNavigation>();
        }
    };
}

}  // namespace KIVO::Core
