#pragma once

#include <optional>
#include <string>
#include <vector>

namespace KIVO::Core::IO {

/// Every stored preference goes through this, so that the store can be replaced. Reads of a missing key give the
/// default.
class ISettingsStorage {
public:
    virtual ~ISettingsStorage() = default;
    virtual void DeleteAll() = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue) = 0;
    float GetFloat(const std::string& key) { return GetFloat(key, 0); }
    virtual int GetInt(const std::string& key, int defaultValue) = 0;
    int GetInt(const std::string& key) { return GetInt(key, 0); }
    virtual std::string GetString(const std::string& key, const std::string& defaultValue) = 0;
    std::string GetString(const std::string& key) { return GetString(key, ""); }
    virtual bool HasKey(const std::string& key) = 0;
    virtual void Save() = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    /// There is no null text here: an absent value is stored as the empty one.
    virtual void SetString(const std::string& key, const std::string& value) = 0;
};

}  // namespace KIVO::Core::IO
