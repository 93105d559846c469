#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "base/event.h"
#include "core/settings/fixed_settings.h"
#include "core/tracking/omni_wrapper.h"
#include "core/tracking/session_handler.h"

namespace KIVO::Core::Configuration {
class ApplicationConfiguration;
class ConfigurationManager;
}  // namespace KIVO::Core::Configuration
namespace KIVO::Core::Authentication {
class IAuthenticationProvider;
}
namespace KIVO::Core::LifeCycle {
class ILifeCycleService;
}

namespace KIVO::Core::Tracking {

enum class TrackingMode { Full = 0, Lite = 1, Off = 2 };
enum class GameStatMode { Launch = 0, Level = 1 };

/// The analytics: states and actions with context data. Callers pass a fresh dictionary for each hit.
class ITrackingService {
public:
    virtual ~ITrackingService() = default;
    virtual void TrackAction(const std::string& actionName, ContextData dict) = 0;
    virtual void TrackNavigation(const std::string& statename, ContextData dict) = 0;
    virtual void TrackCustom(const ContextData& dict) = 0;
    virtual void TrackCustom(const std::string& name, const ContextData& dict) = 0;
    /// Throws `ArgumentException` "invalid event, only 600-699 allowed" for an event outside 600 to 699.
    virtual void TrackCustom(const std::string& name, const ContextData& dict, const OrderedMap<int, int>& events) = 0;
    /// Lower case, blanks to "_", and "-" for anything but digits, a to z, ":", "-", "\" and "_".
    virtual std::string EnforceNamingConvention(const std::string& inputvalue) const = 0;
};

/// Sends to the analytics SDK what the application configuration allows: modes Full, Lite (lifecycle only) and Off,
/// chosen by the app's version, thinned by this device's sampling draw kept in "samplingrate.txt".
class TrackingService final : public ITrackingService, public Tracked {
public:
    static constexpr const char* SAMPLING_FILE = "samplingrate.txt";

    /// All outlive the service. Without an authentication provider (no account layer) every hit is of a signed-out
    /// user; without a lifecycle service no pause or quit is reported. `enableTracking` switches the console logging.
    TrackingService(IOmniWrapper& omniWrapper, Configuration::ConfigurationManager& configurationManager,
                    Authentication::IAuthenticationProvider* authenticationProvider,
                    LifeCycle::ILifeCycleService* lifeCycleService, const VeltrixInfo& veltrixInfo,
                    bool enableTracking);

    void TrackAction(const std::string& actionName, ContextData dict) override;
    void TrackNavigation(const std::string& statename, ContextData dict) override;
    void TrackCustom(const ContextData& dict) override;
    void TrackCustom(const std::string& name, const ContextData& dict) override;
    void TrackCustom(const std::string& name, const ContextData& dict, const OrderedMap<int, int>& events) override;
    std::string EnforceNamingConvention(const std::string& inputvalue) const override;

    TrackingMode mode() const { return _mode; }
    ISessionHandler* sessionhandler() const { return _sessionHandler.get(); }
    /// Replaces the session-id source, for a clock of the caller's.
    void SetSessionHandler(std::unique_ptr<ISessionHandler> handler) { _sessionHandler = std::move(handler); }
    std::optional<int> SamplingRate() const { return _samplingRate; }
    int SamplingDraw() const { return _samplingRnd; }

    /// Hits that wait for the first configuration.
    Event<> Isloaded;

private:
    void Initialize();
    void SetTrackingStatesInternal(const Configuration::ApplicationConfiguration& config);
    void SetTrackingMode();
    void InitApplication();
    void CollectLifeCycle();
    void PauseCollectLifeCycle();
    void HandleLifeCycle(bool isPaused);
    void EnrichData(ContextData& contextData);
    bool MayTrackDueToSampling() const;
    void LoadSamplingDraw();
    void Log(const std::string& text) const;

    IOmniWrapper& _omniWrapper;
    Configuration::ConfigurationManager& _configurationManager;
    Authentication::IAuthenticationProvider* _authenticationProvider;
    LifeCycle::ILifeCycleService* _lifeCycleService;
    VeltrixInfo _veltrixInfo;
    std::string _trackingSdkVersion;
    bool _enableConsoleLogging;
    bool _isReady = false;
    std::optional<int> _samplingRate;
    int _samplingRnd = 0;
    std::shared_ptr<const Configuration::ApplicationConfiguration> _applicationConfiguration;
    std::unique_ptr<ISessionHandler> _sessionHandler;
    TrackingMode _mode = TrackingMode::Full;
};

}  // namespace KIVO::Core::Tracking
