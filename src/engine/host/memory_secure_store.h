/*
 * Keeps secrets in a plain map in memory, so nothing is written to disk.
 */
#pragma once

#include <map>

#include "engine/host/host.h"

namespace KIVO {

/// Secrets that last as long as this object.
class MemorySecureStore final : public SecureStore {
public:
    // Returns a copy, which a later Set or Delete of the key leaves unchanged.
    std::optional<std::string> Get(const std::string& key) override {
        const auto found = secrets.find(key);
        return found == secrets.end() ? std::nullopt : std::optional(found->second);
    }
    void Set(const std::string& key, const std::string& secret) override { secrets[key] = secret; }
    void Delete(const std::string& key) override { secrets.erase(key); }

    std::map<std::string, std::string> secrets;
};

}  // namespace KIVO
