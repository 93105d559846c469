#include "services/local_services.h"

namespace KIVO::Services {

void AddProbeService(Server& server, const ServicesOptions&) {
    // The app loads this page to learn whether it is online.
    server.Get("/probe", [](const Request&) { return Response::Html("<!doctype html><title>Kivo</title>Online"); });
}

}  // namespace KIVO::Services
