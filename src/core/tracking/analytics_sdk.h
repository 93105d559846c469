#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "base/json.h"

namespace KIVO::Core::Tracking {

/// Context data as the analytics SDK takes it: text keys and values of any JSON kind, in key order.
using AnalyticsContext = std::map<std::string, Json>;

/// The analytics SDK of this platform: each hit becomes one line of JSON appended to a file in the data folder,
/// {"time": seconds since 1970, "kind": "context" | "lifecycle" | "pause" | "action" | "state", "name", "data"}. When
/// the file passes `MAX_FILE_BYTES` it is moved to the name with ".1" appended, replacing the one before, so the hits
/// never take more than twice that. Main thread only.
class AnalyticsSdk {
public:
    static constexpr const char* FILE_NAME = "analytics-hits.jsonl";
    static constexpr int64_t MAX_FILE_BYTES = 1 << 20;

    /// The file in the running engine's data folder.
    AnalyticsSdk();
    explicit AnalyticsSdk(std::filesystem::path file) : _file(std::move(file)) {}

    void SetContext();
    void CollectLifecycleData(const AnalyticsContext& contextData);
    void PauseCollectingLifecycleData();
    void TrackAction(const std::string& action, const AnalyticsContext& contextData);
    void TrackState(const std::string& state, const AnalyticsContext& contextData);

    const std::filesystem::path& File() const { return _file; }

private:
    void Append(const char* kind, const std::string& name, const AnalyticsContext& contextData);

    std::filesystem::path _file;
};

}  // namespace KIVO::Core::Tracking
