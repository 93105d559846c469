#pragma once

#include <memory>

#include "engine/host/memory_secure_store.h"

namespace KIVO::Desktop {

/// Secrets in the desktop's keyring, under this program's name. Where there is no keyring the secrets last for the
/// run only, and a warning says so once.
class KeyringStore final : public SecureStore {
public:
    KeyringStore();

    std::optional<std::string> Get(const std::string& key) override;
    void Set(const std::string& key, const std::string& secret) override;
    void Delete(const std::string& key) override;

    /// False once the keyring has failed and the run's memory holds the secrets.
    bool UsesKeyring() const { return _keyring; }

private:
    void FallBack(const std::string& why);

    bool _keyring = true;
    MemorySecureStore _memory;
};

}  // namespace KIVO::Desktop
