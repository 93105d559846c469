/*
 * Sets up the surroundings of the core tests: a loopback server with a probe page, an engine that
 * accepts its certificate, and a root whose addresses point to that server. A test starts the
 * root, waits for the configuration, and may restart the engine to play a second start on the same
 * data.
 */
#include "core_test.h"

#include <nlohmann/json.hpp>

#include "core/configuration/configuration_manager.h"
#include "core/io/application_paths.h"
#include "core/root/kivo_root.h"
#include "core/root/kivo_root_object.h"
#include "core/settings/resources_manager.h"
#include "engine/web/web_request.h"

namespace KIVO::Testing {

CoreTest::CoreTest() {
    server.Get("/probe", [](const Services::Request&) { return Services::Response::Html("Online"); });
    WebDefaults().extraCaFile = server.CertificateFile();
}

CoreTest::~CoreTest() {
    // Runs before the members are destroyed, so the engine is gone before the server it talks to.
    engine.reset();
}

void CoreTest::Restart() {
    RestartEngine();
    WebDefaults().extraCaFile = server.CertificateFile();
}

Core::KivoRoot& CoreTest::StartRoot() {
    const std::string origin = "127.0.0.1:" + std::to_string(server.Port());
    Core::BuildKivoRootObject([&](Core::ResourcesManager& resources) {
        Core::CoreConfiguration& core = resources.GetCoreConfiguration();
        core._applicationConfigurationUrl = server.Url("/configuration/go/");
        core._configurationServiceDomain = origin;
        core._connectivityProbeUrl = server.Url("/probe");
        core._appStateEndpoint = server.Url("/appstate/api/v1");
        core._gameEventsEndpoint = server.Url("/gameevents/api/v1/");
        // Called last, so a test's own settings override the addresses above.
        if (adjustSettings) adjustSettings(resources);
    });
    Step();
    return *Core::KivoRoot::Instance();
}

void CoreTest::WaitForConfiguration() {
    // A failure here ends only this helper; the calling test runs on.
    ASSERT_TRUE(StepUntil([] { return Core::KivoRoot::Instance()->configurationManager->IsAppConfigDownloaded(); }));
}

std::string CoreTest::Document(const std::string& changes, const std::string& locale) const {
    auto document =
        nlohmann::ordered_json::parse(Services::ConfigurationService::DefaultDocument(server.Url(), locale));
    const auto replaced = nlohmann::ordered_json::parse(changes);
    // Replaces whole top-level members without merging: {"commonconfigurations": {}} drops
    // everything nested in it.
    for (const auto& [key, value] : replaced.items()) document["configuration"][key] = value;
    return document.dump();
}

std::filesystem::path CoreTest::CacheFile() const {
    return dataFolder / Core::Utilities::ApplicationPaths::CONFIGS_CACHE_DIRECTORY / "ApplicationConfiguration";
}

}  // namespace KIVO::Testing
