/*
 * Takes an ID token apart at its dots, picks the key its header names, verifies the RS256
 * signature and then holds the claims against what the caller expects. The payload is decoded only
 * once the signature over it has held. Nothing is returned: coming back without an exception is
 * the approval, and an unknown key id has its own exception type so that the caller can try a
 * fresh key set.
 */
#include "community/account/id_token_check.h"

#include "base/crypto.h"
#include "base/json.h"
#include "base/log.h"
#include "community/account/conversion.h"

namespace KIVO::KIVOID {

using Core::Configuration::JWKSKey;

namespace {

// Empty parts are kept, so the count is the number of dots plus one: "a..b" gives "a", "" and "b",
// and an empty token gives one empty part.
std::vector<std::string> SplitAtDots(const std::string& token) {
    std::vector<std::string> parts;
    size_t start = 0;
    while (true) {
        const size_t dot = token.find('.', start);
        parts.push_back(token.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
        if (dot == std::string::npos) return parts;
        start = dot + 1;
    }
}

/// A part that is not base64url or not a JSON object is the token's fault, not the reader's.
Json DecodeJsonPart(const std::string& part, const char* name) {
    try {
        Json json = Json::Parse(Conversion::ConvertFromBase64Url(part));
        // Valid JSON of another kind, such as an array, falls through to the throw below and gets
        // the same message as undecodable text.
        if (json.IsObject()) return json;
    } catch (const std::exception&) {
    }
    throw KIVOIDAuthenticationException(std::string("The ID token's ") + name + " is not a base64url JSON object");
}

// The returned reference points into `keySet`, which must outlive its use. Where two keys share an
// id the first wins, and a "kid" that is neither null nor a string ends as an unknown id.
const JWKSKey& ChooseKey(const Json& header, const Core::Configuration::JWKSConfiguration& keySet) {
    const Json kid = header["kid"];
    if (!kid.Exists() || kid.IsNull()) {
        if (keySet.keys.size() == 1) return keySet.keys.front();
        throw KIVOIDAuthenticationException("The ID token names no key and the key set holds several");
    }
    if (kid.IsString()) {
        for (const JWKSKey& key : keySet.keys) {
            if (key.kid == kid.AsString()) return key;
        }
    }
    throw UnknownKeyIdException();
}

bool AudienceHolds(const Json& audience, const std::string& clientId) {
    if (audience.IsString()) return audience.AsString() == clientId;
    if (!audience.IsArray()) return false;
    for (const Json& item : audience.Items()) {
        if (item.IsString() && item.AsString() == clientId) return true;
    }
    return false;
}

std::string StringClaim(const Json& claims, const char* name) {
    const Json claim = claims[name];
    return claim.IsString() ? claim.AsString() : std::string();
}

}  // namespace

void CheckIdToken(const std::string& idToken, const Core::Configuration::JWKSConfiguration& keySet,
                  const IdTokenExpectations& expected) {
    const std::vector<std::string> parts = SplitAtDots(idToken);
    Log::Info("Chunk length: " + std::to_string(parts.size()));
    if (parts.size() != 3) throw KIVOIDAuthenticationException("Invalid ID token. Must contain 3 parts.");
    if (keySet.keys.empty()) throw KIVOIDAuthenticationException("The JWKS configuration doesn't contain any keys!");

    const Json header = DecodeJsonPart(parts[0], "header");
    const JWKSKey& key = ChooseKey(header, keySet);
    Log::Info("JWKS alg: " + key.alg);
    const Json headerAlg = header["alg"];
    // A key set may leave out a key's "alg" (it is optional there); such a key serves when it is an RSA signing key.
    const bool rsaKey = key.alg == "RS256" || (key.alg.empty() && key.kty == "RSA" && key.use != "enc");
    if (!rsaKey || !headerAlg.IsString() || headerAlg.AsString() != "RS256") {
        throw KIVOIDAuthenticationException("Only RS256 is supported for JWT signature validation");
    }
    Log::Info("Exponent: " + key.e);
    Log::Info("Modulus: " + key.n);

    std::string modulus, exponent, signature;
    try {
        modulus = Conversion::ConvertFromBase64UrlToBytes(key.n);
        exponent = Conversion::ConvertFromBase64UrlToBytes(key.e);
        signature = Conversion::ConvertFromBase64UrlToBytes(parts[2]);
    } catch (const std::exception&) {
        throw std::runtime_error("Could not verify signature of JWT");
    }
    // The signature covers the encoded text as received, so the two parts are joined again with
    // their dot instead of being rebuilt from parsed JSON.
    if (!VerifyRs256(parts[0] + "." + parts[1], signature, modulus, exponent)) {
        throw std::runtime_error("Could not verify signature of JWT");
    }

    const Json claims = DecodeJsonPart(parts[1], "payload");
    if (StringClaim(claims, "iss") != expected.issuer) {
        throw KIVOIDAuthenticationException("The ID token comes from another issuer");
    }
    if (!AudienceHolds(claims["aud"], expected.clientId)) {
        throw KIVOIDAuthenticationException("The ID token is meant for another client");
    }
    const Json expiry = claims["exp"];
    // There is no leeway: with `now` at 1000 an "exp" of 1000 is refused and 1001 passes. A
    // missing "exp" is no number and is refused too.
    if (!expiry.IsNumber() || expiry.AsDouble() <= static_cast<double>(expected.now)) {
        throw KIVOIDAuthenticationException("The ID token has expired");
    }
    // StringClaim reads a missing claim as an empty text, so without the first test an empty
    // expectation would match a token that has no nonce.
    if (expected.nonce.empty() || StringClaim(claims, "nonce") != expected.nonce) {
        throw KIVOIDAuthenticationException("The ID token answers another request");
    }
}

}  // namespace KIVO::KIVOID
