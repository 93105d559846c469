#include "services/local_services.h"

#include "services/account_provider.h"

namespace KIVO::Services {

LocalServices::LocalServices(const ServicesOptions& options) : Server(options.stateFolder, options.port) {
    AddAccountProvider(*this);
    AddAvatarPictures(*this);
    Get("/probe", [](const Request&) { return Response::Html("<!doctype html><title>Kivo</title>Online"); });
    configuration = ConfigurationService::AddTo(*this);
}

}  // namespace KIVO::Services
