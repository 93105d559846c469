#include "app/catalog_app.h"

#include "app/app_sounds.h"
#include "app/camera_view.h"
#include "app/catalog_pipeline.h"
#include "app/desk_camera_keys.h"
#include "app/for_grownups/for_grownups_screen_controller.h"
#include "app/main_manager.h"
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
#include "engine/ui/label.h"
#include "engine/ui/pieces.h"
#include "vision/ar/arvo_runtime.h"

namespace KIVO::App {
namespace {

void BuildCatalogApp(SceneObject& root) {
    // A test may have started the library already, pointed at its own services.
    if (!Core::KivoRoot::Instance()) Core::BuildKivoRootObject();

    // In camera mode the camera stands where the device's camera is, at the origin looking ahead, as page poses
    // expect; the free viewer parks it here, above and before the model, looking down at it.
    SceneObject& cameraObject = root.CreateChild("ARCamera");
    cameraObject.GetTransform().SetPosition({0, 15, -36});
    cameraObject.GetTransform().LookAt({0, 6, 0});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.backgroundColor = Color::Hex(0x2B2350);
    camera.nearClip = 1;
    camera.farClip = 500;
    cameraObject.AddComponent<CameraBackground>();
    cameraObject.AddComponent<CameraView>();
    SceneObject& holder = root.CreateChild("AnimationHolder");

    root.AddComponent<Vision::ArvoBehaviour>();
    const CatalogPipeline pipeline = BuildCatalogPipeline(root, cameraObject, holder);
    AddAppSounds(root, *pipeline.animationSystem);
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
    add(State::SCAN_CATALOG, BuildScanCatalogScreen(states, pipeline));
    add(State::THEMES, BuildThemesScreen(states, pipeline));
    add(State::PRODUCT, BuildProductScreen(states, pipeline, cameraObject));
    add(State::FAVOURITES, BuildFavouritesScreen(states));
    add(State::FOR_GROWNUPS, BuildForGrownupsScreen(states));
    SceneObject& catalogChange = BuildCatalogChangeScreen(states);
    add(State::CATALOG_CHANGE, catalogChange);
    holder.SetActive(false);
    BuildNetworkBanners();
    // A screen with a back key of its own takes it while shown.
    auto& backKey = root.AddComponent<BackButtonFunctionality>();
    backKey.stateManager = Ref(states);
    backKey.listOverlays.push_back(Ref(catalogChange));
    auto& main = root.AddComponent<MainManager>();
    main.stateManager = Ref(states);
    main.animationSystem = pipeline.animationSystem;
    main.remoteDataService = pipeline.remoteDataService;
    main.trackingManager = pipeline.trackingManager;
    main.catalogManager = pipeline.catalogManager;
    // Off screen and see-through: it only brings the glyphs of the product titles into the atlas.
    SceneObject& warmUp = ui::Screen("FontWarmUp", Color::Clear());
    UI::Label& glyphs = ui::Text(warmUp, "PregenerateAtlasText", "", "H5_AutoSize");
    ui::Place(glyphs.Object(), {0, 0}, {0, 0}, {1, 1}, {-10, -10}, {4000, 200});
    glyphs.color = Color::Clear();
    main.pregenerateAtlasText = glyphs;
}

}  // namespace

void RegisterCatalogAppScene() {
    if (!Resources().Load<Template>(CATALOG_APP_SCENE)) RegisterTemplate(CATALOG_APP_SCENE, BuildCatalogApp);
}

}  // namespace KIVO::App
