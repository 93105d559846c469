#include "app/catalog_pipeline.h"

#include "animation/animation_displayer.h"
#include "animation/animation_loading_queue.h"
#include "animation/animation_system.h"
#include "animation/ar_components.h"
#include "animation/catalogue_stages.h"
#include "animation/tracking_manager.h"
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
#include "engine/scene/scene_object.h"
#include "vision/ar/arvo_runtime.h"

namespace KIVO::App {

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
    pipeline.animationDisplayer = displayer;
    return pipeline;
}

}  // namespace KIVO::App
