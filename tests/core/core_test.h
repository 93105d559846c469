#pragma once

#include <memory>
#include <string>

#include "services/configuration_service.h"
#include "services/http/server.h"
#include "support/engine/engine_test.h"

namespace KIVO::Core {
class KivoRoot;
class ResourcesManager;
}  // namespace KIVO::Core

namespace KIVO::Testing {

/// An engine on the test host with a loopback HTTPS server that it trusts, and the configuration service on it.
class CoreTest : public EngineTest {
protected:
    CoreTest();
    ~CoreTest() override;

    /// Ends the engine and starts another on the same data folder, trusting the server again.
    void Restart();
    /// Builds the library's object with the packaged settings, its addresses on the server, and wakes it.
    Core::KivoRoot& StartRoot();
    /// Steps until the start-up download of the application configuration has ended.
    void WaitForConfiguration();
    /// The configuration document with some of its members replaced: `{"killswitch": 1}`.
    std::string Document(const std::string& changes, const std::string& locale = "en-US") const;
    std::filesystem::path CacheFile() const;

    TempFolder serverFolder;
    Services::Server server{serverFolder.Path()};
    std::shared_ptr<Services::ConfigurationService> configuration = Services::ConfigurationService::AddTo(server);
    /// Changes to the settings before the root wakes.
    std::function<void(Core::ResourcesManager&)> adjustSettings;
};

}  // namespace KIVO::Testing
