#include "app/catalog_app.h"

#include "app/camera_view.h"
#include "app/desk_camera_keys.h"
#include "app/main_manager.h"
#include "app/page_tracking.h"
#include "app/screens/catalog_change_screen.h"
#include "app/screens/favourites/favourites_screen.h"
#include "app/screens/screen_layouts.h"
#include "app/state_manager.h"
#include "app_support/analytics_tracking_manager.h"
#include "core/root/kivo_root.h"
#include "core/root/kivo_root_object.h"
#include "engine/render/camera.h"
#include "engine/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/templates.h"
#include "vision/ar/arvo_runtime.h"

namespace KIVO::App {
namespace {

void BuildCatalogApp(SceneObject& root) {
    // A test may have started the library already, pointed at its own services.
    if (!Core::KivoRoot::Instance()) Core::BuildKivoRootObject();

    // The camera stands where the device's camera is, at the origin looking ahead, as page poses expect.
    SceneObject& cameraObject = root.CreateChild("ARCamera");
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.backgroundColor = Color::Hex(0x2B2350);
    camera.nearClip = 1;
    camera.farClip = 500;
    cameraObject.AddComponent<CameraBackground>();
    cameraObject.AddComponent<CameraView>();
    SceneObject& holder = root.CreateChild("AnimationHolder");

    root.AddComponent<Vision::ArvoBehaviour>();
    root.AddComponent<PageTracking>();
    root.AddComponent<DeskCameraKeys>();
    root.AddComponent<AnalyticsTrackingManager>();
    auto& states = root.AddComponent<StateManager>();
    using State = StateManager::State;
    const auto add = [&](State state, SceneObject& screen) {
        screen.SetActive(false);  // each wakes when first shown
        states.SetScreen(state, screen);
    };
    add(State::WELCOME, BuildWelcomeScreen(states));
    add(State::WARNING, BuildWarningScreen(states));
    add(State::SCAN_CATALOG, BuildScanCatalogScreen(states));
    add(State::THEMES, BuildThemesScreen(states));
    add(State::PRODUCT, BuildProductScreen(states, holder));
    add(State::FAVOURITES, BuildFavouritesScreen(states));
    add(State::CATALOG_CHANGE, BuildCatalogChangeScreen(states));
    holder.SetActive(false);
    BuildNetworkBanners();
    root.AddComponent<MainManager>().stateManager = Ref(states);
}

}  // namespace

void RegisterCatalogAppScene() {
    if (!Resources().Load<Template>(CATALOG_APP_SCENE)) RegisterTemplate(CATALOG_APP_SCENE, BuildCatalogApp);
}

}  // namespace KIVO::App
