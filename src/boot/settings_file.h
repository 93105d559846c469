#pragma once

#include <filesystem>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/json_record.h"

namespace KIVO::Boot {

/// The settings file is wrong. The message names the file and the key.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// The one JSON file of addresses, keys and secrets that the program reads at start. Each module declares its keys
/// before the file is read, and its variables keep their defaults where the file says nothing. A key is a path of
/// member names joined by dots, such as "services.assets.address", and names a value of its variable's type; any
/// other key in the file ends the start.
class SettingsFile {
public:
    /// `target` must outlive `Read`. A type that JSON records take: string, number, bool, record, list, map.
    template <class T>
    void Declare(std::string key, T& target, std::string description = "") {
        _keys.push_back({std::move(key), std::move(description), [&target](const Json& json, const std::string& path) {
                             ReadJson(json, target, JsonMatch::Strict, path);
                         }});
    }

    /// Throws `SettingsError`.
    void Read(const std::filesystem::path& file);
    void ReadText(std::string_view text, const std::string& source);

    /// Each key with its description, in the order declared.
    std::vector<std::pair<std::string, std::string>> Keys() const;

private:
    struct Declared {
        std::string key, description;
        std::function<void(const Json&, const std::string&)> read;
    };

    void ReadObject(const Json& object, const std::string& prefix, const std::string& source);

    std::vector<Declared> _keys;
};

}  // namespace KIVO::Boot
