#include "boot/catalog_scene.h"

#include <cstdlib>

#include "app/catalog_app.h"
#include "base/log.h"
#include "base/paths.h"
#include "boot/service_settings.h"
#include "engine/resources.h"
#include "engine/templates.h"
#include "engine/web/web_request.h"
#include "vision/ar/arvo_runtime.h"

namespace KIVO::Boot {

void BuildCatalogScene() {
    // The local services sign with a certificate of their own making, which the app then trusts.
    if (const char* certificate = std::getenv("KIVO_SERVICES_CERTIFICATE"); certificate && *certificate)
        WebDefaults().extraCaFile = certificate;
    // The environment may override the settings' choice, as run.sh lets it.
    const char* choice = std::getenv("KIVO_CAMERA");
    Vision::CameraOptions options;
    // The desk shows the printed demo catalogue that the build made beside the programs, as the services serve it.
    options.pagesFolder = ProgramFolder().parent_path() / "demo" / "source" / "pages" / "en-gb";
    Vision::ArvoRuntime::Instance().ChooseCamera(choice && *choice ? choice : InstalledServices().camera, options);
    Log::Info(std::string("Demo keys: ") + App::DESK_CAMERA_KEYS);
    App::RegisterCatalogAppScene();
    Resources().Load<Template>(App::CATALOG_APP_SCENE)->Instantiate();
}

}  // namespace KIVO::Boot
