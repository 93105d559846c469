#include "journeys/catalog_app_journey.h"

#include "app/catalog_app.h"
#include "base/paths.h"
#include "engine/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/templates.h"
#include "vision/ar/arvo_runtime.h"

namespace KIVO::Testing {

CatalogAppJourney::CatalogAppJourney()
    : desk(std::make_shared<Vision::DeskCamera>(PackagedDataFolder() / "app" / "placeholder" / "pages", false)) {
    Vision::ArvoRuntime& runtime = Vision::ArvoRuntime::Instance();
    runtime.SetInStep(true);
    runtime.UseCamera(desk);
}

CatalogAppJourney::~CatalogAppJourney() = default;

void CatalogAppJourney::StartApp() {
    StartRoot();
    App::RegisterCatalogAppScene();
    Resources().Load<Template>(App::CATALOG_APP_SCENE)->Instantiate();
    StepUntilShown("WelcomeScreen");
}

void CatalogAppJourney::StepUntilShown(std::string_view name, int frames) {
    ASSERT_TRUE(StepUntilFrames([&] { return FindObject(name) != nullptr; }, frames)) << name << " never showed";
}

}  // namespace KIVO::Testing
