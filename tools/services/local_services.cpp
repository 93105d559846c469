#include "services/local_services.h"

#include "services/account_provider.h"
#include "services/community_services.h"

namespace KIVO::Services {

/// "/registration/..." and "/registration-regional/...": the two deployments of product registration, for the demo
/// products' numbers and the codes "KIVO-" + number.
void AddProductRegistrationService(Server& server, const ServicesOptions& options);
/// "/regional/api/v1/...": the regional content service's themes, products and application configuration.
void AddRegionalContentService(Server& server, const ServicesOptions& options);

LocalServices::LocalServices(const ServicesOptions& options) : Server(options.stateFolder, options.port) {
    AddProbeService(*this, options);
    configuration = ConfigurationService::AddTo(*this);
    AddContentService(*this, options);
    AddSearchService(*this, options);
    AddImageResizerService(*this, options);
    AddFriendsService(*this);
    AddUserSearchService(*this);
    AddProximityService(*this);
    AddRewardsService(*this);
    // After the configuration service, whose placeholder account documents these routes replace.
    accountProvider = AddAccountProvider(*this);
    AddAvatarPictures(*this);
    AddProductRegistrationService(*this, options);
    AddRegionalContentService(*this, options);
}

LocalServices::~LocalServices() {
    Stop();
}

}  // namespace KIVO::Services
