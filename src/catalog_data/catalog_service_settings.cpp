#include "catalog_data/catalog_service_settings.h"

#include "catalog_data/assets/ab_paths.h"
#include "catalog_data/rds/image_resizer.h"
#include "engine/engine_local.h"

namespace KIVO::Catalog {

void InstallCatalogServices(const CatalogServiceSettings& settings) {
    EngineLocal<CatalogServiceSettings>() = settings;
    // One tree serves every stage of the content; the three locations are kept for the stored cache records.
    ABPaths::SetBaseUrls(settings.assetsUrl, settings.assetsUrl, settings.assetsUrl);
    RDS::ImageResizer::SetServiceUrl(settings.resizerUrl);
}

const CatalogServiceSettings& InstalledCatalogServices() {
    return EngineLocal<CatalogServiceSettings>();
}

}  // namespace KIVO::Catalog
