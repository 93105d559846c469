#include "boot/catalog_scene.h"

#include <cstdlib>

#include "app/catalog_app.h"
#include "base/log.h"
#include "base/paths.h"
#include "engine/resources.h"
#include "engine/templates.h"
#include "vision/ar/arvo_runtime.h"

namespace KIVO::Boot {

void BuildCatalogScene() {
    const char* choice = std::getenv("KIVO_CAMERA");
    Vision::CameraOptions options;
    options.pagesFolder = PackagedDataFolder() / "app" / "placeholder" / "pages";
    Vision::ArvoRuntime::Instance().ChooseCamera(choice ? choice : "desk", options);
    Log::Info(std::string("Demo keys: ") + App::DESK_CAMERA_KEYS);
    App::RegisterCatalogAppScene();
    Resources().Load<Template>(App::CATALOG_APP_SCENE)->Instantiate();
}

}  // namespace KIVO::Boot
