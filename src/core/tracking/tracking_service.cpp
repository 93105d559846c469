/*
 * Decides which hits reach the analytics SDK and adds the common data to them. Construction loads
 * the sampling draw, applies the configuration at hand and subscribes to the final one and to
 * pause and quit. States and actions go out only in Full mode and when the draw passes the
 * sampling rate; lifecycle data goes out in Lite mode too and ignores sampling. Hits that come
 * before the service is ready wait on `Isloaded`.
 */
#include "core/tracking/tracking_service.h"

#include <random>

#include "base/errors.h"
#include "base/files.h"
#include "base/log.h"
#include "base/strings.h"
#include "core/app_info.h"
#include "core/authentication/authentication_provider.h"
#include "core/configuration/configuration_manager.h"
#include "core/lifecycle/life_cycle_manager.h"
#include "engine/engine.h"

namespace KIVO::Core::Tracking {
namespace {

// Compares whole entries: "1.2;1.3" holds "1.3" but not "1".
bool ListHolds(const std::string& list, const std::string& version) {
    for (const std::string& entry : Split(ToLowerAscii(list), ';')) {
        if (entry == version) return true;
    }
    return false;
}

}  // namespace

TrackingService::TrackingService(IOmniWrapper& omniWrapper, Configuration::ConfigurationManager& configurationManager,
                                 Authentication::IAuthenticationProvider* authenticationProvider,
                                 LifeCycle::ILifeCycleService* lifeCycleService, const VeltrixInfo& veltrixInfo,
                                 bool enableTracking)
    : _omniWrapper(omniWrapper),
      _configurationManager(configurationManager),
      _authenticationProvider(authenticationProvider),
      _lifeCycleService(lifeCycleService),
      _veltrixInfo(veltrixInfo),
      _enableConsoleLogging(enableTracking) {
    Initialize();
}

void TrackingService::Log(const std::string& text) const {
    if (_enableConsoleLogging) KIVO::Log::Info(text);
}

void TrackingService::Initialize() {
    _omniWrapper.Logging(_enableConsoleLogging);
    _trackingSdkVersion = _veltrixInfo.Version();
    // On tvOS no draw is loaded and it stays 0, which is below every positive rate.
    if (CurrentHost().RunningPlatform() != Platform::TvOS) LoadSamplingDraw();
    // The manager must already hold a configuration, because it is dereferenced here.
    SetTrackingStatesInternal(*_configurationManager.applicationConfiguration);
    _configurationManager.FinalApplicationConfigurationLoaded(
        this, [this](const Configuration::ApplicationConfiguration&) {
            // By now one configuration has been applied, so this only renews the copy, the mode
            // and the sampling rate.
            SetTrackingStatesInternal(*_configurationManager.applicationConfiguration);
        });
    if (_lifeCycleService) {
        _lifeCycleService->ApplicationPause.Subscribe(this, &TrackingService::HandleLifeCycle);
        _lifeCycleService->ApplicationQuit.Subscribe(this, &TrackingService::PauseCollectLifeCycle);
    }
}

// The draw is made once and kept in a file, so that a device stays inside or outside the sample
// from one start to the next.
void TrackingService::LoadSamplingDraw() {
    const auto file = Engine::Current().DataFolder() / SAMPLING_FILE;
    if (std::filesystem::exists(file)) {
        const auto text = TryReadFile(file);
        const auto draw = text ? ParseInt(*text) : std::nullopt;
        if (draw) {
            _samplingRnd = *draw;
            Log("Loaded rate " + std::to_string(_samplingRnd));
        } else {
            Log("Invalid sampling rate");
            // This run goes on with a draw of 0; with the file gone, the next start can make a new
            // one.
            RemoveFile(file);
        }
        return;
    }
    std::random_device device;
    // Both ends are included, so the draw is from 1 to 1000.
    _samplingRnd = std::uniform_int_distribution<int>(1, 1000)(device);
    try {
        WriteFileAtomically(file, std::to_string(_samplingRnd));
    } catch (const IOException& error) {
        // The draw still counts for this run, but the next start will make another.
        KIVO::Log::Warning(std::string("The sampling draw could not be kept: ") + error.what());
    }
    Log("Created rate " + std::to_string(_samplingRnd));
}

// Runs for each configuration, but everything after the early return happens only for the first.
// That keeps the context from being set twice and `Isloaded` from being raised again, which would
// send the waiting hits a second time.
void TrackingService::SetTrackingStatesInternal(const Configuration::ApplicationConfiguration& config) {
    KIVO::Log::Info("TRACKING = " + BoolText(config.Tracking()));
    const bool appliedBefore = _applicationConfiguration != nullptr;
    _applicationConfiguration = std::make_shared<Configuration::ApplicationConfiguration>(config);
    // Reads the copy made above, and must precede the calls below, which depend on the mode.
    SetTrackingMode();
    if (appliedBefore) return;
    _sessionHandler = std::make_unique<SessionHandler>(std::make_shared<DateTimeWrapper>());
    InitApplication();
    CollectLifeCycle();
    // Must be set before the event is raised: the waiting hits call their track method again and
    // would otherwise only queue themselves once more.
    _isReady = true;
    Log("IsLoaded");
    Isloaded.Raise();
    Log("IsLoaded callbacks handled");
}

void TrackingService::SetTrackingMode() {
    const Configuration::ApplicationConfiguration& config = *_applicationConfiguration;
    // Leaves before the sampling is read, so a rate from an earlier configuration stays in place.
    if (!config.Tracking()) {
        _mode = TrackingMode::Off;
        return;
    }
    const std::string& version = AppInfo::Current().version;
    // The list of versions without tracking is asked first, so a version on both lists is Off.
    _mode = ListHolds(config.NoTracking(), version)     ? TrackingMode::Off
            : ListHolds(config.LiteTracking(), version) ? TrackingMode::Lite
                                                        : TrackingMode::Full;
    if (!config.TrackingSampling().empty()) {
        // A rate that is no number is a mistake of the configuration's author: say so, and keep the rate in hand.
        if (const auto rate = ParseInt(config.TrackingSampling())) {
            _samplingRate = rate;
        } else {
            KIVO::Log::Warning("The tracking sampling '" + config.TrackingSampling() + "' is no number and is ignored");
        }
    }
}

// Without a rate everything passes. With a rate of 250, a draw of 249 passes and one of 250
// doesn't.
bool TrackingService::MayTrackDueToSampling() const {
    return !_samplingRate || _samplingRnd < *_samplingRate;
}

// Adds the data common to all hits. `Add` throws on a key that is already there, so the caller's
// dictionary must not hold any of these names, nor may one dictionary be enriched twice.
void TrackingService::EnrichData(ContextData& contextData) {
    // `SetSessionHandler` can leave the handler null, so one is made here when needed.
    if (!_sessionHandler) _sessionHandler = std::make_unique<SessionHandler>(std::make_shared<DateTimeWrapper>());
    const int level = _authenticationProvider ? _authenticationProvider->AuthorizationLevel() : 0;
    contextData.Add("appname", ToLowerAscii(_configurationManager.applicationConfiguration->Name()));
    contextData.Add("appversion", ToLowerAscii(AppInfo::Current().version));
    contextData.Add("trackingsdk.version", _trackingSdkVersion);
    contextData.Add("AnalyticsAnonSessionId", _sessionHandler->GetSessionID());
    if (_samplingRate) contextData.Add("samplingrate", std::to_string(*_samplingRate));
    contextData.Add("LoggedIn", BoolText(level > 0));
    contextData.Add("AuthorizationLevel", std::to_string(level));
}

void TrackingService::TrackNavigation(const std::string& statename, ContextData dict) {
    if (!_isReady) {
        // The lambda keeps its own copies of the name and data. The common data is added only when
        // the hit is sent, so it shows the session and sign-in state of that moment.
        Isloaded.Subscribe(this, [this, statename, dict] { TrackNavigation(statename, dict); });
        return;
    }
    if (_mode != TrackingMode::Full || !MayTrackDueToSampling()) return;
    EnrichData(dict);
    _omniWrapper.TrackState(ToLowerAscii(statename), dict);
}

void TrackingService::TrackAction(const std::string& actionName, ContextData dict) {
    if (!_isReady) {
        Isloaded.Subscribe(this, [this, actionName, dict] { TrackAction(actionName, dict); });
        return;
    }
    if (_mode != TrackingMode::Full || !MayTrackDueToSampling()) return;
    EnrichData(dict);
    _omniWrapper.TrackAction(ToLowerAscii(actionName), dict);
}

void TrackingService::TrackCustom(const ContextData& dict) {
    ContextData prefixed;
    // The prefix keeps the caller's keys apart from those of `EnrichData`. Two keys that differ
    // only in case, such as "Level" and "level", become the same key and make `Add` throw.
    for (const auto& [key, value] : dict) prefixed.Add("custom." + ToLowerAscii(key), value);
    TrackAction("custom", std::move(prefixed));
}

void TrackingService::TrackCustom(const std::string& name, const ContextData& dict) {
    ContextData prefixed;
    for (const auto& [key, value] : dict) prefixed.Add("custom." + ToLowerAscii(key), value);
    TrackAction("custom." + name, std::move(prefixed));
}

void TrackingService::TrackCustom(const std::string& name, const ContextData& dict,
                                  const OrderedMap<int, int>& events) {
    ContextData prefixed;
    for (const auto& [key, value] : dict) prefixed.Add("custom." + ToLowerAscii(key), value);
    std::string text;
    for (const auto& [event, count] : events) {
        // Thrown before anything is sent, so one illegal event drops the whole hit.
        if (event < 600 || event > 699) throw ArgumentException("invalid event, only 600-699 allowed");
        text += "event" + std::to_string(event) + "=" + std::to_string(count) + ",";
    }
    // Removes the last comma: counts of 2 for event 601 and 1 for event 605 give
    // "event601=2,event605=1". Without events the text stays empty and is still added.
    if (!text.empty()) text.pop_back();
    prefixed.Add("&&events", text);
    TrackAction("custom." + name, std::move(prefixed));
}

// "Menu/Höhle 1" becomes "menu-h-hle_1".
std::string TrackingService::EnforceNamingConvention(const std::string& inputvalue) const {
    const std::string lowered = ReplaceAll(ToLowerAscii(inputvalue), " ", "_");
    std::string text;
    text.reserve(lowered.size());
    for (const char c : lowered) {
        // A letter outside ASCII is several bytes of UTF-8; it becomes one "-", as any other character does.
        if ((static_cast<unsigned char>(c) & 0xC0) == 0x80) continue;
        const bool kept =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || c == ':' || c == '-' || c == '\\' || c == '_';
        text += kept ? c : '-';
    }
    return text;
}

void TrackingService::InitApplication() {
    if (_mode != TrackingMode::Off) _omniWrapper.SetContext();
}

// Runs at the first configuration and again at each resume, with freshly gathered common data, so
// a new session id or sign-in level is picked up.
void TrackingService::CollectLifeCycle() {
    if (_mode == TrackingMode::Off) return;
    ContextData data;
    EnrichData(data);
    _omniWrapper.CollectLifecycleData(data);
}

void TrackingService::PauseCollectLifeCycle() {
    if (_mode != TrackingMode::Off) _omniWrapper.PauseCollectingLifecycleData();
}

void TrackingService::HandleLifeCycle(bool isPaused) {
    if (isPaused) {
        PauseCollectLifeCycle();
    } else {
        CollectLifeCycle();
    }
}

}  // namespace KIVO::Core::Tracking
