#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace KIVO::KIVOID {

/// The token set as the token endpoint returns it and as the secure store keeps it. Nothing of it is ever logged.
struct AuthenticationModel {
    std::string IDToken, AccessToken, RefreshToken;
    int32_t ExpiresIn = 0;  ///< seconds, as received; nothing reads it
    std::string TokenType;

    void ListMembers(auto& member) {
        member("id_token", IDToken);
        member("access_token", AccessToken);
        member("refresh_token", RefreshToken);
        member("expires_in", ExpiresIn);
        member("token_type", TokenType);
    }

    /// Keys in any case, others ignored. Throws `JsonException` for a text that is no such object.
    static AuthenticationModel Parse(const std::string& json);
    std::string ToJsonText() const;
};

}  // namespace KIVO::KIVOID
