/*
 * Turns each call into one hit and appends it to the hits file through a single private method,
 * which also moves a full file aside. The public methods differ only in the kind, the name and the
 * context data they pass on.
 */
#include "core/tracking/analytics_sdk.h"

#include <chrono>
#include <system_error>

#include "base/files.h"
#include "base/log.h"
#include "engine/engine.h"

namespace KIVO::Core::Tracking {

AnalyticsSdk::AnalyticsSdk() : _file(Engine::Current().DataFolder() / FILE_NAME) {}

void AnalyticsSdk::SetContext() {
    Append("context", "", {});
}
void AnalyticsSdk::CollectLifecycleData(const AnalyticsContext& contextData) {
    Append("lifecycle", "", contextData);
}
void AnalyticsSdk::PauseCollectingLifecycleData() {
    Append("pause", "", {});
}
void AnalyticsSdk::TrackAction(const std::string& action, const AnalyticsContext& contextData) {
    Append("action", action, contextData);
}
void AnalyticsSdk::TrackState(const std::string& state, const AnalyticsContext& contextData) {
    Append("state", state, contextData);
}

void AnalyticsSdk::Append(const char* kind, const std::string& name, const AnalyticsContext& contextData) {
    Json data = Json::Object();
    for (const auto& [key, value] : contextData) data.Set(key, value);
    // Seconds as a double, so the fraction of a second is kept.
    const auto now = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    const Json hit = Json::Object({{"time", now}, {"kind", kind}, {"name", name}, {"data", data}});
    // Analytics never stops the app: a full disk loses the hit and says so.
    try {
        std::error_code error;
        // For a missing file this overload sets `error` and returns the largest value, so `!error`
        // must be tested after the call to keep the first hit from renaming nothing. The size is
        // checked before the append: a file of 1048576 bytes or more is moved, and this hit opens
        // the new one.
        if (std::filesystem::file_size(_file, error) >= static_cast<uintmax_t>(MAX_FILE_BYTES) && !error) {
            std::filesystem::rename(_file, _file.string() + ".1");
        }
        AppendToFile(_file, hit.ToString() + "\n");
    } catch (const std::exception& failure) {
        Log::Warning(std::string("An analytics hit was lost: ") + failure.what());
    }
}

}  // namespace KIVO::Core::Tracking
