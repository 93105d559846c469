#include "app/catalog_pipeline.h"

#include "animation/animation_displayer.h"
#include "animation/animation_loading_queue.h"
#include "animation/animation_system.h"
#include "animation/ar_components.h"
#include "animation/catalogue_stages.h"
#include "animation/packaged_template_archives.h"
#include "animation/secondary_animation_handler.h"
#include "animation/tracking_manager.h"
#include "app/screens/product_screen_controller.h"
#include "catalog_data/assets/ab_animation_loader.h"
#include "catalog_data/assets/ab_animation_loader_post_processor.h"
#include "catalog_data/assets/ab_asset_system.h"
#include "catalog_data/assets/ab_downloader.h"
#include "catalog_data/catalog/catalog_manager.h"
#include "catalog_data/catalog_service_settings.h"
#include "catalog_data/model/model_builder.h"
#include "catalog_data/rds/asset_downloader.h"
#include "catalog_data/rds/ostrix_backend.h"
#include "catalog_data/rds/remote_data_service.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "vision/ar/arvo_runtime.h"

namespace KIVO::App {
namespace {

/// Half the height of the secondary camera's view, in metres. The lamp, some 6 cm tall, then stands with its foot
/// at the holder's place 16.6 cm below the middle, just above the bottom bar, and 13.5 cm below it in AR mode.
constexpr float SECONDARY_VIEW_HALF_HEIGHT = 0.21f;

/// The secondary model's own camera, far below the page so that nothing of the scene is near it, and its holder in
/// front of it. The camera draws only the model's layer, over what the AR camera drew; the handler switches its
/// object on while a model shows.
Ref<Animation::SecondaryAnimationHandler> BuildSecondaryAnimation(SceneObject& root, SceneObject& arCamera) {
    using namespace Animation;
    if (Camera* camera = arCamera.GetComponent<Camera>()) camera->layerMask &= ~(1u << SECONDARY_ANIMATION_LAYER);
    UsePackagedTemplateArchives();
    SceneObject& cameraObject = root.CreateChild("SecondaryAnimCamera");
    cameraObject.GetTransform().SetPosition({0, -100, 0});
    Camera& camera = cameraObject.AddComponent<Camera>();
    camera.orthographic = true;
    camera.orthographicSize = SECONDARY_VIEW_HALF_HEIGHT;
    camera.nearClip = 0.01f;
    camera.farClip = 1;
    camera.order = 1;
    camera.clear = CameraClear::Depth;
    camera.layerMask = 1u << SECONDARY_ANIMATION_LAYER;
    cameraObject.SetActive(false);
    SceneObject& holder = cameraObject.CreateChild("CameraFacingSecondaryAnimationHolder");
    holder.SetLayer(SECONDARY_ANIMATION_LAYER);

    auto& handler = root.CreateChild("SecondaryAnimationHandler").AddComponent<SecondaryAnimationHandler>();
    handler.secondaryAnimCamera = cameraObject;
    handler.cameraFacingSecondaryAnimationHolder = holder.GetTransform();
    handler.isAREnabled = [] { return ProductScreenController::IsAREnabled(); };
    return handler;
}

}  // namespace

CatalogPipeline BuildCatalogPipeline(SceneObject& root, SceneObject& camera, SceneObject& holder) {
    using namespace Animation;
    CatalogPipeline pipeline;
    SceneObject& systemObject = root.CreateChild("AnimationSystem");
    auto& system = AddCatalogueAnimationSystem(systemObject);
    pipeline.animationSystem = system;
    auto& catalogue = systemObject.AddComponent<Catalog::CatalogManager>();
    catalogue.abDownloader = system.abDownloader;
    pipeline.catalogManager = catalogue;

    // The remote data service finds its picture downloader and search client on its own object when it wakes.
    SceneObject& dataObject = root.CreateChild("RemoteDataService");
    dataObject.AddComponent<Catalog::RDS::AssetDownloader>();
    auto& search = dataObject.AddComponent<Catalog::RDS::OstrixBackend>();
    const Catalog::CatalogServiceSettings& settings = Catalog::InstalledCatalogServices();
    search.backendUrl = settings.searchServiceUrl;
    search.apiKey = settings.searchApiKey;
    pipeline.remoteDataService = dataObject.AddComponent<Catalog::RDS::RemoteDataService>();

    auto& tracking = root.AddComponent<TrackingManager>();
    tracking.animSystem = system;
    tracking.remoteDataService = pipeline.remoteDataService;
    tracking.arvoBehaviour = root.GetComponent<Vision::ArvoBehaviour>();
    pipeline.trackingManager = tracking;

    pipeline.arCamera = camera.AddComponent<ARCamera>();

    // The page's pose moves the holder; the carousel under it sinks for a level view; the target turns and scales.
    pipeline.animationHolder = holder;
    SceneObject& carousel = holder.CreateChild("AnimationCarousel");
    SceneObject& target = carousel.CreateChild("AnimationTarget");
    pipeline.animationCarousel = carousel;
    pipeline.animationTarget = target.GetTransform();
    SceneObject& displayerObject = root.CreateChild("AnimationDisplayer");
    auto& displayer = displayerObject.AddComponent<AnimationDisplayer>();
    displayer.animSystem = system;
    displayer.targetParent = target.GetTransform();
    pipeline.secondaryAnimationHandler = BuildSecondaryAnimation(root, camera);
    displayer.secondaryAnimationHandler = pipeline.secondaryAnimationHandler;
    pipeline.animationDisplayer = displayer;
    return pipeline;
}

}  // namespace KIVO::App
