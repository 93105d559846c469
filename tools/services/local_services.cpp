#include "services/local_services.h"

#include "services/account_provider.h"
#include "services/community_services.h"

namespace KIVO::Services {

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
