#include "services/local_services.h"

#include "services/account_provider.h"
#include "services/community_services.h"

namespace KIVO::Services {

LocalServices::LocalServices(const ServicesOptions& options) : Server(options.stateFolder, options.port) {
    AddProbeService(*this, options);
    AddContentService(*this, options);
    AddSearchService(*this, options);
    AddImageResizerService(*this, options);
    AddFriendsService(*this);
    AddUserSearchService(*this);
    AddProximityService(*this);
    AddRewardsService(*this);
    configuration = ConfigurationService::AddTo(*this);
    // After the configuration service, whose placeholder account documents these routes replace.
    AddAccountProvider(*this);
    AddAvatarPictures(*this);
}

}  // namespace KIVO::Services
