/*
 * Keeps secrets in the keyring until it fails, and from then on in memory. Get, Set and Delete try
 * libsecret while `_keyring` is true; on an error they call FallBack and do the same work on
 * `_memory`, so the caller sees no failure. The switch goes one way, and secrets already in the
 * keyring are not copied over.
 */
#include "desktop/keyring_store.h"

#include <cstdlib>

#include <libsecret/secret.h>

#include "base/log.h"

namespace KIVO::Desktop {
namespace {

const SecretSchema* Schema() {
    static const SecretSchema schema = {
        "com.kivo.catalog.Secret",
        SECRET_SCHEMA_NONE,
        {{"key", SECRET_SCHEMA_ATTRIBUTE_STRING}, {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr};
    return &schema;
}

/// Takes the error, and returns its message.
std::string TakeMessage(GError* error) {
    std::string message = error && error->message ? error->message : "unknown error";
    if (error) g_error_free(error);
    return message;
}

}  // namespace

KeyringStore::KeyringStore() {
    // Without a session bus, libsecret would wait for one; there is no keyring to reach then.
    if (!std::getenv("DBUS_SESSION_BUS_ADDRESS")) FallBack("there is no session bus");
}

std::optional<std::string> KeyringStore::Get(const std::string& key) {
    if (!_keyring) return _memory.Get(key);
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(Schema(), nullptr, &error, "key", key.c_str(), nullptr);
    // A missing secret and a failed keyring both give a null result; the error tells them apart,
    // and only a failure switches to memory.
    if (error) {
        FallBack(TakeMessage(error));
        return _memory.Get(key);
    }
    if (!secret) return std::nullopt;
    std::string value = secret;
    secret_password_free(secret);
    return value;
}

void KeyringStore::Set(const std::string& key, const std::string& secret) {
    if (_keyring) {
        GError* error = nullptr;
        const std::string label = "Kivo Catalog: " + key;
        secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), nullptr, &error,
                                   "key", key.c_str(), nullptr);
        if (!error) return;
        // No return here: the secret that the keyring refused goes on to the memory below, so it
        // lasts at least for this run.
        FallBack(TakeMessage(error));
    }
    _memory.Set(key, secret);
}

void KeyringStore::Delete(const std::string& key) {
    if (_keyring) {
        GError* error = nullptr;
        secret_password_clear_sync(Schema(), nullptr, &error, "key", key.c_str(), nullptr);
        if (!error) return;
        FallBack(TakeMessage(error));
    }
    _memory.Delete(key);
}

void KeyringStore::FallBack(const std::string& why) {
    // Returning early once switched keeps the warning to one.
    if (!_keyring) return;
    _keyring = false;
    Log::Warning("No keyring (" + why + "): secrets are kept for this run only");
}

}  // namespace KIVO::Desktop
