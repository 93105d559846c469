/*
 * Reads, writes and deletes secrets through libsecret's blocking calls, so the caller waits until
 * the keyring answers. Get, Set and Delete all find an item by the same schema and the same two
 * attributes; if these stop agreeing, stored secrets are no longer found. Check turns an error
 * into an exception, so an empty result from Get means that there is no such secret.
 */
#include "desktop/keyring_secure_store.h"

#include <stdexcept>

#include <libsecret/secret.h>

namespace KIVO::Desktop {

namespace {

// SECRET_SCHEMA_NONE makes the schema's name part of the match, so a new name would hide the
// secrets already stored. The entry with a null name ends the attribute list.
const SecretSchema* Schema() {
    static const SecretSchema schema = {"org.kivo.Catalog.Secret",
                                        SECRET_SCHEMA_NONE,
                                        {{"application", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {"key", SECRET_SCHEMA_ATTRIBUTE_STRING},
                                         {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING}},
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

/// Throws with the keyring's message, which never holds the secret.
void Check(GError* error) {
    if (!error) return;
    // Copied first, since g_error_free frees the text as well.
    const std::string message = error->message ? error->message : "unknown failure";
    g_error_free(error);
    throw std::runtime_error("The keyring failed: " + message);
}

}  // namespace

std::optional<std::string> KeyringSecureStore::Get(const std::string& key) {
    GError* error = nullptr;
    gchar* secret = secret_password_lookup_sync(Schema(), nullptr, &error, "application", _application.c_str(), "key",
                                                key.c_str(), nullptr);
    Check(error);
    if (!secret) return std::nullopt;
    // Copied, since libsecret's buffer has to go back through secret_password_free.
    std::string value(secret);
    secret_password_free(secret);
    return value;
}

// Storing under attributes already in use replaces the old secret. The label is for people who
// browse the keyring and plays no part in the lookup.
void KeyringSecureStore::Set(const std::string& key, const std::string& secret) {
    GError* error = nullptr;
    const std::string label = _application + " " + key;
    secret_password_store_sync(Schema(), SECRET_COLLECTION_DEFAULT, label.c_str(), secret.c_str(), nullptr, &error,
                               "application", _application.c_str(), "key", key.c_str(), nullptr);
    Check(error);
}

// A key that is not there sets no error, so deleting it passes quietly.
void KeyringSecureStore::Delete(const std::string& key) {
    GError* error = nullptr;
    secret_password_clear_sync(Schema(), nullptr, &error, "application", _application.c_str(), "key", key.c_str(),
                               nullptr);
    Check(error);
}

}  // namespace KIVO::Desktop
