/*
 * Sets up the app on local services and a simulated desk camera, and gives the journey tests their
 * shared ways of starting, waiting and moving about. The constructor starts the services, then
 * points the AR runtime and the catalogue at them, which has to happen before StartApp builds the
 * scene. The waits all rest on StepUntilReal, which steps frames until a condition holds or both
 * its limits are spent.
 */
#include "journeys/catalog_app_journey.h"

#include <chrono>

#include "animation/animation_displayer.h"
#include "app/catalog_app.h"
#include "base/files.h"
#include "catalog_data/catalog_service_settings.h"
#include "catalog_data/demo_site.h"
#include "engine/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/templates.h"
#include "engine/web/web_request.h"
#include "vision/ar/arvo_runtime.h"

namespace KIVO::Testing {

CatalogAppJourney::CatalogAppJourney() : CatalogAppJourney(DemoSite()) {}

CatalogAppJourney::CatalogAppJourney(const std::filesystem::path& site)
    : desk(std::make_shared<Vision::DeskCamera>(DemoPages(), false)),
      services({.stateFolder = serverFolder.Path(), .contentFolder = site, .searchKey = "demo"}) {
    UseServices();
}

std::filesystem::path CatalogAppJourney::DemoPages(const std::string& locale) {
    return DemoSite().parent_path() / "source" / "pages" / locale;
}

// Runs again after each restart and hands over whatever `desk` holds by then, so a test can put in
// another camera before RestartApp.
void CatalogAppJourney::UseServices() {
    Vision::ArvoRuntime& runtime = Vision::ArvoRuntime::Instance();
    runtime.SetInStep(true);
    runtime.UseCamera(desk);
    // The two loopback servers share one certificate, kept in one folder, which the web client trusts.
    WebDefaults().extraCaFile = services.CertificateFile().string();
    // The key must equal the `searchKey` that the constructor gives the services.
    Catalog::InstallCatalogServices({.assetsUrl = services.Url("/assets/"),
                                     .searchServiceUrl = services.Url(),
                                     .searchApiKey = "demo",
                                     .resizerUrl = services.Url("/resize")});
}

void CatalogAppJourney::GoToScanning() {
    StepUntilShown("OkButton");
    Tap("OkButton");
    StepUntilShown("ScanCatalogScreen");
}

void CatalogAppJourney::RestartApp() {
    Restart();
    UseServices();
    StartApp();
}

// An id counts only while its object exists; without the displayer, the target or a current object
// the answer is "".
std::string CatalogAppJourney::ModelShown() {
    SceneObject* displayer = FindObject("AnimationDisplayer");
    if (!displayer || !FindObject("AnimationTarget")) return "";
    auto* carousel = displayer->GetComponent<Animation::AnimationDisplayer>();
    return carousel && carousel->CurrentAnimationGO() ? carousel->CurrentAnimationId() : "";
}

CatalogAppJourney::~CatalogAppJourney() = default;

void CatalogAppJourney::StartApp() {
    if (!Core::KivoRoot::Instance()) StartRoot();
    App::RegisterCatalogAppScene();
    Resources().Load<Template>(App::CATALOG_APP_SCENE)->Instantiate();
    StepUntilShown("WelcomeScreen");
}

void CatalogAppJourney::StepUntilShown(std::string_view name, int frames) {
    // `frames` is a minimum, not a limit: the default of 90 seconds applies as well.
    if (StepUntilReal([&] { return FindObject(name) != nullptr; }, frames)) return;
    Screenshot("never-" + std::string(name));  // what showed instead
    FAIL() << name << " never showed";
}

bool CatalogAppJourney::StepUntilReal(const std::function<bool()>& condition, int minimumFrames, int seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // Stops only when both limits are spent: with 60 frames and 30 seconds, a machine that needs
    // 40 seconds for 60 frames still gets them all, and a fast one steps on for the full 30
    // seconds. A condition that already holds costs no frame.
    for (int frame = 0; (frame < minimumFrames || std::chrono::steady_clock::now() < deadline) && !condition(); ++frame)
        Step();
    // Asked once more after the loop, so the condition must bear being called repeatedly.
    return condition();
}

}  // namespace KIVO::Testing
