#include "services/local_services.h"

#include "services/account_provider.h"

namespace KIVO::Services {

LocalServices::LocalServices(const ServicesOptions& options) : Server(options.stateFolder, options.port) {
    Get("/probe", [](const Request&) { return Response::Html("<!doctype html><title>Kivo</title>Online"); });
    configuration = ConfigurationService::AddTo(*this);
    // After the configuration service, whose placeholder account documents these routes replace.
    AddAccountProvider(*this);
    AddAvatarPictures(*this);
}

}  // namespace KIVO::Services
