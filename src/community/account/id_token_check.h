#pragma once

#include <cstdint>
#include <string>

#include "community/account/conversion.h"
#include "core/authentication/account_configurations.h"

namespace KIVO::KIVOID {

/// The token names a key id that the key set lacks: the provider may have rotated its keys since the set was fetched.
class UnknownKeyIdException : public KIVOIDAuthenticationException {
public:
    UnknownKeyIdException() : KIVOIDAuthenticationException("The key set holds no key of the ID token's key id") {}
};

/// What an ID token must say to be taken.
struct IdTokenExpectations {
    std::string issuer;    ///< the discovery document's "issuer", as written there
    std::string clientId;  ///< the app's client id: "aud" is it or holds it
    std::string nonce;     ///< the latest request's
    int64_t now = 0;       ///< seconds since 1970-01-01 UTC; "exp" must lie after it
};

/// Checks an ID token's RS256 signature against the key set and its claims against `expected`. Both the chosen key
/// (or, where the set names no algorithm, its RSA type) and the token's own header must say RS256, so that no token
/// picks its own algorithm. Throws
/// `KIVOIDAuthenticationException` (`UnknownKeyIdException` for a key id that the set lacks), or a plain error "Could
/// not verify signature of JWT". Logs no part of the token.
void CheckIdToken(const std::string& idToken, const Core::Configuration::JWKSConfiguration& keySet,
                  const IdTokenExpectations& expected);

}  // namespace KIVO::KIVOID
