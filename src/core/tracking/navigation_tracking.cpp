/*
 * Turns screen changes, opened addresses, app jumps and game event counts into hits for the
 * tracking service, which decides whether they go out. The game counts gather in `_values`; they
 * are sent at each completed level, or written to a file that the next construction reads, sends
 * and removes.
 */
#include "core/tracking/navigation_tracking.h"

#include "base/errors.h"
#include "base/files.h"
#include "base/log.h"
#include "base/strings.h"
#include "core/configuration/configuration_manager.h"
#include "engine/engine.h"

namespace KIVO::Core::Tracking {

void NavigationTracking::TrackState(const std::string& statename,
                                    const std::optional<OrderedMap<std::string, int>>& metrics) {
    ContextData data;
    if (metrics) {
        std::vector<std::string> pairs;
        // Metrics fps 60 and load 3 become "fps=60;load=3".
        for (const auto& [key, value] : *metrics) pairs.push_back(key + "=" + std::to_string(value));
        data.Add("performance", Join(pairs, ";"));
    }
    _trackingService.TrackNavigation(_trackingService.EnforceNamingConvention(statename), std::move(data));
}

void NavigationTracking::BrowseToUrl(const std::string& url) {
    _trackingService.TrackAction(
        "browser:open",
        ContextData{{"browser.uri", _trackingService.EnforceNamingConvention(url)}, {"&&events", "event3"}});
}

void NavigationTracking::JumpToApp(const std::string& appname) {
    _trackingService.TrackAction(
        "app:jump",
        ContextData{{"appjump.name", _trackingService.EnforceNamingConvention(appname)}, {"&&events", "event4"}});
}

GameStatsTracking::GameStatsTracking(ITrackingService& trackingService,
                                     Configuration::ConfigurationManager& configurationManager)
    : _trackingService(trackingService),
      _configurationManager(configurationManager),
      _savepath(Engine::Current().DataFolder() / FILE_NAME) {
    _mode = _configurationManager.applicationConfiguration->GameStatsTrackingPerLevel() ? GameStatMode::Level
                                                                                        : GameStatMode::Launch;
    // Needs `_savepath` and the tracking service, which the initializers above have set by now.
    AppLaunch();
}

void GameStatsTracking::AppLaunch() {
    if (std::filesystem::exists(_savepath)) {
        try {
            if (auto stored = FromFileText(ReadFile(_savepath))) {
                _values = std::move(*stored);
                SendRequest();
            }
        } catch (const std::exception& error) {
            Log::Info(std::string("The stored game stats were not sent: ") + error.what());
        }
        // Removed whether or not it could be read, so the same counts aren't reported at every
        // start and a damaged file is met only once.
        RemoveFile(_savepath);
    }
    _values.Clear();
}

// Counts for the same event add up until they are sent; 500 and 599 are both accepted.
void GameStatsTracking::AddStat(int eventNumber, int count) {
    if (eventNumber < 500 || eventNumber >= 600) throw ArgumentException("Illegal eventnumber, valid is 500-599");
    _values[eventNumber] += count;
}

void GameStatsTracking::LevelComplete() {
    if (_mode == GameStatMode::Level) {
        SendRequest();
        _values.Clear();
        return;
    }
    // The counts aren't cleared here, so each level overwrites the file with the totals of the
    // whole run so far.
    WriteFileAtomically(_savepath, ToFileText());
}

// Counts of 2 for event 501 and 1 for event 503 go out as "event501=2,event503=1". The counts are
// empty afterwards.
void GameStatsTracking::SendRequest() {
    std::string text;
    for (const auto& [event, count] : _values)
        text += "event" + std::to_string(event) + "=" + std::to_string(count) + ",";
    if (!text.empty()) text.pop_back();
    _trackingService.TrackAction("gamestats", ContextData{{"&&events", text}});
    _values.Clear();
}

// The same counts are kept as "501,2|503,1", in the form that `FromFileText` reads back.
std::string GameStatsTracking::ToFileText() const {
    std::vector<std::string> records;
    for (const auto& [event, count] : _values) records.push_back(std::to_string(event) + "," + std::to_string(count));
    return Join(records, "|");
}

// Takes the whole text or none of it: a record with fewer than two fields, a part that is no
// number or a repeated event rejects everything. Empty text is a valid set without counts.
std::optional<OrderedMap<int, int>> GameStatsTracking::FromFileText(const std::string& text) {
    OrderedMap<int, int> values;
    if (text.empty()) return values;
    for (const std::string& record : Split(text, '|')) {
        const std::vector<std::string> fields = Split(record, ',');
        if (fields.size() < 2) return std::nullopt;
        const auto event = ParseInt(fields[0]);
        const auto count = ParseInt(fields[1]);
        if (!event || !count || values.Contains(*event)) return std::nullopt;
        values.Set(*event, *count);
    }
    return values;
}

}  // namespace KIVO::Core::Tracking
