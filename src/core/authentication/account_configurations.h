/*
 * Holds the three login documents that `ConfigurationManager` loads and refreshes: the discovery
 * document, the key set and the account pages. `ListMembers` pairs JSON keys with fields by
 * calling `member` for them, so one template serves whatever visitor the JSON reader passes in.
 * The documents depend on one another: the manager takes the key set's address from the discovery
 * document's `JWKSEndpoint`, so it needs that document before it can ask for keys.
 */
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace KIVO::Core::Configuration {

// The account login's three documents. They are read with `CreateConfig`, which matches keys without regard to case
// and ignores members that no property names. Addresses are kept as their text.

/// The OpenID discovery document.
struct OpenIDConfiguration {
    // The texts start out empty, so an endpoint that was never filled in is "" and not absent; a
    // reader of `JWKSEndpoint` must expect that.
    std::string Issuer, JWKSEndpoint, AuthorizationEndpoint, TokenEndpoint, UserInfoEndpoint, EndSessionEndpoint,
        CheckSessionIframe, RevocationEndpoint, IntrospectionEndpoint;
    std::vector<std::string> ScopesSupported, ClaimsSupported, GrantTypesSupported, ResponseTypesSupported,
        ResponseModesSupported, TokenEndpointAuthMethodsSupported, SubjectTypesSupported,
        IDTokenSigningAlgValuesSupported, CodeChallengeMethodsSupported;

    void ListMembers(auto& member) {
        member("issuer", Issuer);
        // The manager requests the key set from this address, which must pass its HTTPS check.
        member("jwks_uri", JWKSEndpoint);
        member("authorization_endpoint", AuthorizationEndpoint);
        member("token_endpoint", TokenEndpoint);
        member("userinfo_endpoint", UserInfoEndpoint);
        member("end_session_endpoint", EndSessionEndpoint);
        member("check_session_iframe", CheckSessionIframe);
        member("revocation_endpoint", RevocationEndpoint);
        member("introspection_endpoint", IntrospectionEndpoint);
        member("scopes_supported", ScopesSupported);
        member("claims_supported", ClaimsSupported);
        member("grant_types_supported", GrantTypesSupported);
        member("response_types_supported", ResponseTypesSupported);
        member("response_modes_supported", ResponseModesSupported);
        member("token_endpoint_auth_methods_supported", TokenEndpointAuthMethodsSupported);
        member("subject_types_supported", SubjectTypesSupported);
        member("id_token_signing_alg_values_supported", IDTokenSigningAlgValuesSupported);
        member("code_challenge_methods_supported", CodeChallengeMethodsSupported);
    }
};

/// One JSON web key.
struct JWKSKey {
    std::string kty, use, kid, x5t, e, n, alg;
    // A list, because a key can carry a chain of certificates rather than one.
    std::vector<std::string> x5c;

    void ListMembers(auto& member) {
        member("kty", kty);
        member("use", use);
        member("kid", kid);
        member("x5t", x5t);
        member("e", e);
        member("n", n);
        member("x5c", x5c);
        member("alg", alg);
    }
};

/// The key set that signs ID tokens.
struct JWKSConfiguration {
    std::vector<JWKSKey> keys;
    void ListMembers(auto& member) { member("keys", keys); }
};

/// The account service's web pages.
struct UrlConfiguration {
    std::string RegisterPlayAccountPage, RegisterAccountPage, EditAccountPage, UpgradeAccountPage,
        RegisterChildAccountPage;

    // These keys are spelled like the fields, unlike the snake_case keys of the discovery
    // document.
    void ListMembers(auto& member) {
        member("RegisterPlayAccountPage", RegisterPlayAccountPage);
        member("RegisterAccountPage", RegisterAccountPage);
        member("EditAccountPage", EditAccountPage);
        member("UpgradeAccountPage", UpgradeAccountPage);
        member("RegisterChildAccountPage", RegisterChildAccountPage);
    }
};

}  // namespace KIVO::Core::Configuration
