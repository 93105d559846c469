#pragma once

#include "engine/host/host.h"

namespace KIVO::Desktop {

/// Secrets in the desktop's keyring through the Secret Service, under the attributes "application" (this program)
/// and "key". A keyring that cannot be reached throws `std::runtime_error` rather than losing a secret quietly.
class KeyringSecureStore final : public SecureStore {
public:
    /// `application` tells apart the programs that share one keyring.
    explicit KeyringSecureStore(std::string application) : _application(std::move(application)) {}

    std::optional<std::string> Get(const std::string& key) override;
    void Set(const std::string& key, const std::string& secret) override;
    void Delete(const std::string& key) override;

private:
    std::string _application;
};

}  // namespace KIVO::Desktop
