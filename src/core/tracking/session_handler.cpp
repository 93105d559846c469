/*
 * Hands out a random session id and replaces it on the first request after its lifetime has
 * passed.
 */
#include "core/tracking/session_handler.h"

#include "base/crypto.h"
#include "base/strings.h"

namespace KIVO::Core::Tracking {

std::string NewGuidText() {
    std::string bytes = SecureRandomBytes(16);
    // Bytes 6 and 8 carry the version and the variant: 0xAB in byte 6 becomes 0x4B, and 0xFF in
    // byte 8 becomes 0xBF.
    bytes[6] = static_cast<char>((bytes[6] & 0x0f) | 0x40);
    bytes[8] = static_cast<char>((bytes[8] & 0x3f) | 0x80);
    const std::string hex = ToHex(bytes);
    return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
           hex.substr(20);
}

SessionHandler::SessionHandler(std::shared_ptr<IDateTimeWrapper> wrapper) : dateTimeWrapper(std::move(wrapper)) {
    Reset();
}

void SessionHandler::Reset() {
    _created = dateTimeWrapper->GetDateTime();
    _trackingGuid = NewGuidText();
}

std::string SessionHandler::GetSessionID() {
    // A session begun at 09:00 keeps its id up to and including 17:00; asking for it doesn't move
    // the start.
    if (_created < dateTimeWrapper->GetDateTime() - LIFETIME) Reset();
    return _trackingGuid;
}

}  // namespace KIVO::Core::Tracking
