#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "base/ordered_map.h"
#include "core/tracking/tracking_service.h"

namespace KIVO::Core::Tracking {

class INavigationTracking {
public:
    virtual ~INavigationTracking() = default;
    void TrackState(const std::string& statename) { TrackState(statename, std::nullopt); }
    /// `metrics` go out as "performance" = "key=value;…" when given, even empty.
    virtual void TrackState(const std::string& statename,
                            const std::optional<OrderedMap<std::string, int>>& metrics) = 0;
    virtual void JumpToApp(const std::string& appname) = 0;
    virtual void BrowseToUrl(const std::string& url) = 0;
};

class NavigationTracking final : public INavigationTracking {
public:
    /// `trackingService` outlives this.
    explicit NavigationTracking(ITrackingService& trackingService) : _trackingService(trackingService) {}
    using INavigationTracking::TrackState;
    void TrackState(const std::string& statename, const std::optional<OrderedMap<std::string, int>>& metrics) override;
    void JumpToApp(const std::string& appname) override;
    void BrowseToUrl(const std::string& url) override;

private:
    ITrackingService& _trackingService;
};

class IGameStatsTracking {
public:
    virtual ~IGameStatsTracking() = default;
    virtual void LevelComplete() = 0;
    /// Throws `ArgumentException` "Illegal eventnumber, valid is 500-599" outside 500 to 599.
    virtual void AddStat(int eventNumber, int count) = 0;
};

/// Counts numbered game events and reports them as one "gamestats" action: at each completed level, or, kept in
/// "tracking-gamestats.psv", at the next start.
class GameStatsTracking final : public IGameStatsTracking {
public:
    static constexpr const char* FILE_NAME = "tracking-gamestats.psv";

    /// Reports what the last run kept. Both outlive this.
    GameStatsTracking(ITrackingService& trackingService, Configuration::ConfigurationManager& configurationManager);

    void LevelComplete() override;
    void AddStat(int eventNumber, int count) override;
    GameStatMode Mode() const { return _mode; }

private:
    void AppLaunch();
    void SendRequest();
    std::string ToFileText() const;
    /// Nothing when the text is no such file.
    static std::optional<OrderedMap<int, int>> FromFileText(const std::string& text);

    OrderedMap<int, int> _values;
    GameStatMode _mode = GameStatMode::Launch;
    ITrackingService& _trackingService;
    Configuration::ConfigurationManager& _configurationManager;
    std::filesystem::path _savepath;
};

}  // namespace KIVO::Core::Tracking
