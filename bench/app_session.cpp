/*
 * Builds the catalogue app's scene in this process and drives it frame by frame for the benchmark.
 * The constructor puts host, engine, renderer, services, camera and scene in place in that order;
 * afterwards every wait and tap comes down to NextFrame, which steps the engine once and times it.
 * Two handlers on the render event share _renderStart and _renderTime with NextFrame, so that it
 * can split a frame into drawing and the rest. Conditions are tested between frames on the calling
 * thread, against scene objects found by name.
 */
#include "app_session.h"

#include <thread>

#include "animation/animation_displayer.h"
#include "app/catalog_app.h"
#include "benchmarks.h"
#include "boot/service_settings.h"
#include "boot/settings_file.h"
#include "core/root/kivo_root.h"
#include "core/root/kivo_root_object.h"
#include "core/settings/resources_manager.h"
#include "engine/frame.h"
#include "engine/resources.h"
#include "engine/scene/scene_object.h"
#include "engine/templates.h"
#include "engine/ui/event_system.h"
#include "engine/ui/rect_transform.h"
#include "engine/web/web_request.h"
#include "vision/ar/arvo_runtime.h"

namespace KIVO::Bench {
namespace {

constexpr float LONGEST_FRAME = 0.1f;  // seconds, as the program caps a step
constexpr auto FRAME_TIME = std::chrono::microseconds(16667);

// The scene and frame rate are declared but dropped on return; only the services' values leave
// this function.
Boot::ServiceSettings ReadServiceSettings(const std::filesystem::path& file) {
    Boot::ServiceSettings services;
    std::string scene;
    int frameRate = 0;
    Boot::SettingsFile settings;
    settings.Declare("scene", scene);
    settings.Declare("targetFrameRate", frameRate);
    services.Declare(settings);
    settings.Read(file);
    return services;
}

}  // namespace

AppSession::AppSession(const std::filesystem::path& dataFolder, const std::filesystem::path& settingsFile,
                       const std::string& servicesUrl, const std::filesystem::path& certificate,
                       const std::filesystem::path& pagesFolder)
    : _surface(std::make_unique<OffscreenSurface>()) {
    _host.SetScreen(540, 1170, 210);  // a phone's screen at half size, as the journeys use
    _engine.emplace(_host, EngineOptions{dataFolder});
    // The renderer's handler comes between these two, so their difference is the time of its drawing.
    KIVO::Frame().render.Subscribe(_lifetime, [this] { _renderStart = ThreadMilliseconds(); });
    _renderer.emplace(*_surface);
    KIVO::Frame().render.Subscribe(_lifetime, [this] { _renderTime = ThreadMilliseconds() - _renderStart; });

    Boot::ServiceSettings services = ReadServiceSettings(settingsFile);
    // Replaces whatever the settings file gave, before the services are installed with it.
    services.extraCaFile = certificate.string();
    Boot::InstallServices(services);
    WebDefaults().extraCaFile = certificate.string();

    _desk = std::make_shared<Vision::DeskCamera>(pagesFolder);
    Vision::ArvoRuntime::Instance().UseCamera(_desk);
    // The library's own addresses, which the packaged configuration gives for the services' usual port.
    Core::BuildKivoRootObject([&](Core::ResourcesManager& resources) {
        Core::CoreConfiguration& core = resources.GetCoreConfiguration();
        core._applicationConfigurationUrl = servicesUrl + "/configuration/go/";
        core._configurationServiceDomain = servicesUrl.substr(servicesUrl.find("//") + 2);
        core._connectivityProbeUrl = servicesUrl + "/probe";
        core._appStateEndpoint = servicesUrl + "/appstate/api/v1";
        core._gameEventsEndpoint = servicesUrl + "/gameevents/api/v1/";
    });
    App::RegisterCatalogAppScene();
    Resources().Load<Template>(App::CATALOG_APP_SCENE)->Instantiate();
    // Set last, so that the first frame's step does not count the time spent building the scene.
    _last = Clock::now();
}

// The renderer goes before the engine, and both go while _lifetime and _desk still exist. Left to
// the reverse order of the members, those two would be released before the engine.
AppSession::~AppSession() {
    _renderer.reset();
    _engine.reset();
}

void AppSession::NextFrame() {
    const auto now = Clock::now();
    // A gap of 0.25 s steps the engine by only 0.1 s, so after a stall the app's time falls behind
    // the real clock.
    const float seconds = std::min(std::chrono::duration<float>(now - _last).count(), LONGEST_FRAME);
    _last = now;
    // Cleared so that a step which raises no render event counts as no drawing, not as the
    // previous frame's.
    _renderTime = 0;
    const double start = ThreadMilliseconds();
    _engine->Step(seconds);
    const double total = ThreadMilliseconds() - start;
    if (recording) {
        // A step of 9 ms with 4 ms of drawing adds 5 here and 4 below; the two lists grow in
        // pairs.
        frameMilliseconds.push_back(total - _renderTime);
        renderMilliseconds.push_back(_renderTime);
    }
    // Counted from the frame's start: 6 ms of work leaves about 10.7 ms of sleep. A frame longer
    // than FRAME_TIME goes on at once, and later frames do not make up for it.
    std::this_thread::sleep_until(now + FRAME_TIME);
}

void AppSession::FramesUntil(const std::function<bool()>& condition, const std::string& what,
                             std::chrono::seconds patience) {
    const auto deadline = Clock::now() + patience;
    // Tested before the deadline, so a condition that already holds costs no frame, and one met by
    // the last frame still counts even if that frame ran late.
    while (!condition()) {
        if (Clock::now() > deadline) throw std::runtime_error("The app never came to this: " + what);
        NextFrame();
    }
}

void AppSession::FramesUntilShown(std::string_view name) {
    FramesUntil([&] { return FindObject(name) != nullptr; }, std::string(name) + " shown");
}

void AppSession::Tap(std::string_view name) {
    SceneObject* target = FindObject(name);
    if (!target) throw std::runtime_error("There is no " + std::string(name) + " to tap");
    // The rectangle is read only after a layout, so that the point matches where the object now
    // stands.
    UI::EventSystem::Current().LayoutAll();
    const Vec2 point = UI::RectOf(*target).ScreenRect().Center();
    _host.Post(TouchEvent{0, TouchPhase::Began, point});
    // A step between the two events lets the app handle the press before the release is posted.
    NextFrame();
    _host.Post(TouchEvent{0, TouchPhase::Ended, point});
    NextFrame();
}

// Also "" while the displayer exists but has no current animation object, so a caller waiting for
// a change must test for a non-empty name as well as a different one.
std::string AppSession::ModelShown() const {
    SceneObject* displayer = FindObject("AnimationDisplayer");
    if (!displayer || !FindObject("AnimationTarget")) return "";
    auto* carousel = displayer->GetComponent<Animation::AnimationDisplayer>();
    return carousel && carousel->CurrentAnimationGO() ? carousel->CurrentAnimationId() : "";
}

}  // namespace KIVO::Bench
