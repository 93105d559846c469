#include "services/local_services.h"

namespace KIVO::Services {

LocalServices::LocalServices(const ServicesOptions& options) : Server(options.stateFolder, options.port) {
    AddProbeService(*this, options);
    AddContentService(*this, options);
    AddSearchService(*this, options);
    AddImageResizerService(*this, options);
    configuration = ConfigurationService::AddTo(*this);
}

}  // namespace KIVO::Services
