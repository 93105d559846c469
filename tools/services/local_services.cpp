#include "services/local_services.h"

namespace KIVO::Services {

LocalServices::LocalServices(const ServicesOptions& options) : Server(options.stateFolder, options.port) {
    AddProbeService(*this, options);
    configuration = ConfigurationService::AddTo(*this);
    AddContentService(*this, options);
    AddSearchService(*this, options);
    AddImageResizerService(*this, options);
}

}  // namespace KIVO::Services
