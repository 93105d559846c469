#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <variant>

#include "base/lifetime.h"
#include "base/ordered_map.h"

namespace KIVO {

/// The app's persistent preferences: strings, 32-bit integers and floats under string keys, kept in one JSON file.
/// The file is replaced as a whole (written beside it, synced, renamed), so a crash, a kill or a full disk leaves the
/// old content or the new, never a mixture. It is saved by `Save`, when the app is paused, when it quits, and within
/// `SAVE_DELAY` seconds of frame time after a change. A file that cannot be read is set aside as
/// "<name>.damaged" and the store starts empty. Main thread only.
class SettingsStore : public Tracked {
public:
    using Value = std::variant<std::string, int32_t, float>;
    /// Seconds of unscaled frame time from the frame of the first unsaved change to the save, which so comes within a
    /// second of it at any usual frame rate.
    static constexpr double SAVE_DELAY = 0.5;
    static constexpr const char* FILE_NAME = "settings.json";

    /// The running engine's store, in `FILE_NAME` in the engine's data folder; in memory only when it has none.
    static SettingsStore& Current();

    /// Reads `file`; an empty path keeps the values in memory only. Never throws: what cannot be read is logged.
    explicit SettingsStore(std::filesystem::path file);
    /// Saves what is pending.
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    void DeleteAll();
    void DeleteKey(const std::string& key);
    bool HasKey(const std::string& key) const;

    // A key that is absent, or holds a value of another kind, gives the default.

    float GetFloat(const std::string& key, float defaultValue = 0) const;
    int32_t GetInt(const std::string& key, int32_t defaultValue = 0) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;
    /// The value of either kind, or nothing.
    std::optional<Value> Find(const std::string& key) const;

    /// Each replaces a value of any kind.
    void SetFloat(const std::string& key, float value);
    void SetInt(const std::string& key, int32_t value);
    void SetString(const std::string& key, std::string value);

    /// Writes the pending changes now. False, with the error logged, when the file could not be replaced; the changes
    /// then stay pending and the old file stays whole.
    bool Save();
    bool HasPendingChanges() const { return _pending; }
    const std::filesystem::path& File() const { return _file; }

    /// Saves when the delay since the first unsaved change is over. The engine calls it at the end of each frame with
    /// its unscaled time in seconds.
    void SaveIfDue(double now);

private:
    void Load();
    void Changed();

    std::filesystem::path _file;
    OrderedMap<std::string, Value> _values;
    bool _pending = false;
    std::optional<double> _changedAt;  ///< unscaled frame time of the first unsaved change, once a frame has seen it
};

}  // namespace KIVO
