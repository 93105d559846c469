#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/configuration/configuration_manager.h"
#include "core/io/application_paths.h"
#include "core/root/kivo_root.h"
#include "core/root/kivo_root_object.h"
#include "core/settings/resources_manager.h"
#include "engine/web/web_request.h"
#include "services/configuration_service.h"
#include "services/http/server.h"
#include "support/engine/engine_test.h"

namespace KIVO::Testing {

/// An engine test of `Base` with a loopback HTTPS server that it trusts, and the configuration service on it.
template <class Base>
class CoreTestOn : public Base {
protected:
    CoreTestOn() {
        server.Get("/probe", [](const Services::Request&) { return Services::Response::Html("Online"); });
        WebDefaults().extraCaFile = server.CertificateFile();
    }
    ~CoreTestOn() override { this->engine.reset(); }

    /// Ends the engine and starts another on the same data folder, trusting the server again.
    void Restart() {
        this->RestartEngine();
        WebDefaults().extraCaFile = server.CertificateFile();
    }

    /// Builds the library's object with the packaged settings, its addresses on the server, and wakes it.
    Core::KivoRoot& StartRoot() {
        const std::string origin = "127.0.0.1:" + std::to_string(server.Port());
        Core::BuildKivoRootObject([&](Core::ResourcesManager& resources) {
            Core::CoreConfiguration& core = resources.GetCoreConfiguration();
            core._applicationConfigurationUrl = server.Url("/configuration/go/");
            core._configurationServiceDomain = origin;
            core._connectivityProbeUrl = server.Url("/probe");
            core._appStateEndpoint = server.Url("/appstate/api/v1");
            core._gameEventsEndpoint = server.Url("/gameevents/api/v1/");
            if (adjustSettings) adjustSettings(resources);
        });
        this->Step();
        return *Core::KivoRoot::Instance();
    }

    /// Steps until the start-up download of the application configuration has ended.
    void WaitForConfiguration() {
        ASSERT_TRUE(
            this->StepUntil([] { return Core::KivoRoot::Instance()->configurationManager->IsAppConfigDownloaded(); }));
    }

    /// The configuration document with some of its members replaced: `{"killswitch": 1}`.
    std::string Document(const std::string& changes, const std::string& locale = "en-US") const {
        auto document =
            nlohmann::ordered_json::parse(Services::ConfigurationService::DefaultDocument(server.Url(), locale));
        const auto replaced = nlohmann::ordered_json::parse(changes);
        for (const auto& [key, value] : replaced.items()) document["configuration"][key] = value;
        return document.dump();
    }

    std::filesystem::path CacheFile() const {
        return this->dataFolder / Core::Utilities::ApplicationPaths::CONFIGS_CACHE_DIRECTORY /
               "ApplicationConfiguration";
    }

    TempFolder serverFolder;
    Services::Server server{serverFolder.Path()};
    std::shared_ptr<Services::ConfigurationService> configuration = Services::ConfigurationService::AddTo(server);
    /// Changes to the settings before the root wakes.
    std::function<void(Core::ResourcesManager&)> adjustSettings;
};

using CoreTest = CoreTestOn<EngineTest>;

}  // namespace KIVO::Testing
