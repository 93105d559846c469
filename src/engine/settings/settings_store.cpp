/*
 * Keeps typed settings in an ordered map and turns them into JSON text and back. The constructor
 * loads the file; setters and deletes change the map and mark it pending, and `Save` writes the
 * whole map and clears the mark. For the running engine a wrapper ties the store to the frame
 * events, and the end of each frame drives the delayed save. `Encode` and `Decode` must change
 * together, since one entry that `Decode` refuses gets the whole file set aside.
 */
#include "engine/settings/settings_store.h"

#include <cmath>
#include <limits>

#include <fmt/format.h>

#include "base/files.h"
#include "base/json.h"
#include "base/log.h"
#include "engine/engine.h"
#include "engine/frame.h"

namespace KIVO {

namespace {

// The file holds one object for each kind, so that a float that happens to be whole stays a float:
// {"strings": {"name": "Ann"}, "ints": {"age": 7}, "floats": {"volume": 0.5}}
constexpr const char* STRINGS = "strings";
constexpr const char* INTS = "ints";
constexpr const char* FLOATS = "floats";

/// JSON has no NaN or infinity, so those are written as text.
Json FloatJson(float number) {
    // `FloatOf` reads these same three texts back, so a change of spelling here must be made there
    // too.
    if (std::isnan(number)) return "NaN";
    if (std::isinf(number)) return number > 0 ? "Infinity" : "-Infinity";
    return number;
}

// The reverse of `FloatJson`: a number, or one of its three texts. Anything else gives nothing,
// which `Decode` turns into an exception.
std::optional<float> FloatOf(const Json& value) {
    if (value.IsNumber()) return static_cast<float>(value.AsDouble());
    const std::string text = value.IsString() ? value.AsString() : "";
    if (text == "NaN") return std::numeric_limits<float>::quiet_NaN();
    if (text == "Infinity") return std::numeric_limits<float>::infinity();
    if (text == "-Infinity") return -std::numeric_limits<float>::infinity();
    return std::nullopt;
}

// Each value goes into the object for the type it holds in the variant, so the type need not be
// written beside the value. All three objects are written, even those without entries.
std::string Encode(const OrderedMap<std::string, SettingsStore::Value>& values) {
    Json strings = Json::Object(), ints = Json::Object(), floats = Json::Object();
    for (const auto& [key, value] : values) {
        if (const auto* text = std::get_if<std::string>(&value)) strings.Set(key, *text);
        if (const auto* number = std::get_if<int32_t>(&value)) ints.Set(key, *number);
        if (const auto* number = std::get_if<float>(&value)) floats.Set(key, FloatJson(*number));
    }
    return Json::Object({{STRINGS, strings}, {INTS, ints}, {FLOATS, floats}}).ToIndentedString() + "\n";
}

/// Throws `FormatException` for anything but the form that `Encode` writes.
OrderedMap<std::string, SettingsStore::Value> Decode(std::string_view text) {
    const Json document = Json::Parse(text);
    if (!document.IsObject()) throw JsonException("The settings are no JSON object");
    // Filled locally and returned only when every entry was accepted, so a failure halfway leaves
    // the store's own map untouched.
    OrderedMap<std::string, SettingsStore::Value> values;
    for (const auto& [kind, members] : document.Members()) {
        // An unknown kind passes while its object has no members; with a member it ends in the
        // exception below, as no branch accepts it.
        if (!members.IsObject()) throw JsonException(fmt::format("The settings' \"{}\" are no object", kind));
        for (const auto& [key, value] : members.Members()) {
            if (kind == STRINGS && value.IsString()) {
                values.Set(key, value.AsString());
            } else if (kind == INTS && value.IsInteger() && value.AsInt64() >= std::numeric_limits<int32_t>::min() &&
                       value.AsInt64() <= std::numeric_limits<int32_t>::max()) {
                // The range was checked first, so the cast keeps the value. 2147483648 under
                // "ints" is one too large, matches no branch and is refused, not wrapped.
                values.Set(key, static_cast<int32_t>(value.AsInt64()));
            } else if (const std::optional<float> number = kind == FLOATS ? FloatOf(value) : std::nullopt) {
                values.Set(key, *number);
            } else {
                throw JsonException(fmt::format("The setting \"{}\" is no value of the kind \"{}\"", key, kind));
            }
        }
    }
    return values;
}

/// The running engine's store, saved on pause, on quit and a little after each change.
struct EngineSettingsStore {
    // With no data folder the path stays empty, which the store takes as memory only. The
    // subscriptions are still made, and their saves then only clear the pending mark.
    EngineSettingsStore()
        : store(Engine::Current().DataFolder().empty() ? std::filesystem::path()
                                                       : Engine::Current().DataFolder() / SettingsStore::FILE_NAME) {
        FrameEvents& frame = Frame();
        frame.paused.Subscribe(lifetime, [this](bool paused) {
            // The event also carries false, for which nothing is saved.
            if (paused) store.Save();
        });
        frame.quitting.Subscribe(lifetime, [this] { store.Save(); });
        frame.frameEnded.Subscribe(lifetime, [this] { store.SaveIfDue(Time().unscaledTime); });
    }

    // Members end in reverse order, so `lifetime`, to which the callbacks that use the store are
    // bound, must be declared after it. The store's destructor then saves what is left.
    SettingsStore store;
    Lifetime lifetime;
};

}  // namespace

SettingsStore& SettingsStore::Current() {
    // Goes through the wrapper, so that the store it hands out is the one with the event
    // subscriptions.
    return EngineLocal<EngineSettingsStore>().store;
}

SettingsStore::SettingsStore(std::filesystem::path file) : _file(std::move(file)) {
    Load();
}

// Writes only when something is pending. The result is dropped, as there is no later frame for
// another try; `Save` itself logs an error it catches.
SettingsStore::~SettingsStore() {
    Save();
}

// Runs once, from the constructor. It never marks the store as changed, so a start without a
// setter or an effective delete writes no file.
void SettingsStore::Load() {
    if (_file.empty()) return;
    RemoveLeftoversOf(_file);
    const std::optional<std::string> text = TryReadFile(_file);
    if (!text) return;  // a first start
    try {
        _values = Decode(*text);
    } catch (const FormatException& error) {
        std::filesystem::path aside = _file;
        // Appends to the whole name, so settings.json becomes settings.json.damaged and keeps its
        // old extension visible.
        aside += ".damaged";
        std::error_code failure;
        std::filesystem::rename(_file, aside, failure);
        Log::Warning(fmt::format("The settings in '{}' cannot be read ({}); they were set aside as '{}'",
                                 _file.string(), error.what(), aside.filename().string()));
    }
}

// Takes no time here, since setters have no clock at hand; the next `SaveIfDue` notes when the
// change was first seen.
void SettingsStore::Changed() {
    _pending = true;
}

void SettingsStore::DeleteAll() {
    // Deleting from an empty store, like removing an absent key below, changes nothing and so must
    // not cause a write.
    if (_values.empty()) return;
    _values.Clear();
    Changed();
}

void SettingsStore::DeleteKey(const std::string& key) {
    if (_values.Remove(key)) Changed();
}

bool SettingsStore::HasKey(const std::string& key) const {
    return _values.Contains(key);
}

std::optional<SettingsStore::Value> SettingsStore::Find(const std::string& key) const {
    const Value* value = _values.Find(key);
    return value ? std::optional(*value) : std::nullopt;
}

// Kinds are not converted: after `SetInt` with 7, `GetFloat` for that key gives the default and
// not 7.0. `GetInt` and `GetString` follow the same rule.
float SettingsStore::GetFloat(const std::string& key, float defaultValue) const {
    const Value* value = _values.Find(key);
    const float* number = value ? std::get_if<float>(value) : nullptr;
    return number ? *number : defaultValue;
}

int32_t SettingsStore::GetInt(const std::string& key, int32_t defaultValue) const {
    const Value* value = _values.Find(key);
    const int32_t* number = value ? std::get_if<int32_t>(value) : nullptr;
    return number ? *number : defaultValue;
}

std::string SettingsStore::GetString(const std::string& key, const std::string& defaultValue) const {
    const Value* value = _values.Find(key);
    const std::string* text = value ? std::get_if<std::string>(value) : nullptr;
    return text ? *text : defaultValue;
}

// Marks a change without comparing, so setting the value already held also leads to a save. The
// same holds for the other two setters.
void SettingsStore::SetFloat(const std::string& key, float value) {
    _values.Set(key, value);
    Changed();
}

void SettingsStore::SetInt(const std::string& key, int32_t value) {
    _values.Set(key, value);
    Changed();
}

void SettingsStore::SetString(const std::string& key, std::string value) {
    _values.Set(key, std::move(value));
    Changed();
}

// True means that nothing is left to save, which includes a call with nothing pending and a store
// without a file, where the mark is just cleared.
bool SettingsStore::Save() {
    if (!_pending) return true;
    if (!_file.empty()) {
        try {
            WriteFileAtomically(_file, Encode(_values));
        } catch (const IOException& error) {
            Log::Error(fmt::format("The settings could not be saved: {}", error.what()));
            // `_pending` stays set while the start time goes, so the next frame starts a new
            // delay. With the old time kept, every following frame would try again and log again.
            _changedAt.reset();  // try again after another delay
            return false;
        }
    }
    // Cleared only after the write has succeeded, so a failed one is not forgotten.
    _pending = false;
    _changedAt.reset();
    return true;
}

void SettingsStore::SaveIfDue(double now) {
    if (!_pending) return;
    // Set only once for a run of changes, so steady changes cannot put the save off. First seen at
    // 10.0, with more changes at 10.3, it is saved in the first frame at 10.5 or later.
    if (!_changedAt) _changedAt = now;
    if (now - *_changedAt >= SAVE_DELAY) Save();
}

}  // namespace KIVO
