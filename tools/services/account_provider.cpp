/*
 * Runs an OpenID Connect provider on the given server, with its users, codes and tokens held in
 * memory. Authorize shows a page whose form posts to SignIn, which stores a Grant under a random
 * code; Exchange trades that code for tokens, and Bearer later maps an access token back to its
 * user. LiteAccount reaches the same exchange without a page, starting from a registration token
 * instead. Handlers share one set of maps under one mutex, and a new provider starts with a new
 * signing key and only its built-in users.
 */
#include "services/account_provider.h"

#include <chrono>
#include <map>
#include <mutex>

#include <openssl/bn.h>
#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>

#include "base/crypto.h"
#include "base/json.h"
#include "base/uri.h"

namespace KIVO::Services {

namespace {

// Whole Unix seconds from the wall clock, because the same value fills the "iat" and "exp" claims,
// which other programs compare with their own clocks.
int64_t Now() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// 24 bytes are a multiple of three, so the base64url text is 32 characters with no padding. Its
// alphabet needs no escaping in a URL, a cookie or HTML, which callers rely on.
std::string Random() {
    return ToBase64Url(SecureRandomBytes(24));
}

// Covers both kinds of quote, so the result can stand inside a quoted attribute as well as between
// tags. Each input character is looked at once, so the ampersands it writes are not escaped again.
std::string EscapeHtml(std::string_view text) {
    std::string escaped;
    for (const char c : text) {
        if (c == '<')
            escaped += "&lt;";
        else if (c == '>')
            escaped += "&gt;";
        else if (c == '&')
            escaped += "&amp;";
        else if (c == '"')
            escaped += "&quot;";
        else if (c == '\'')
            escaped += "&#39;";
        else
            escaped += c;
    }
    return escaped;
}

std::string FormValue(std::string_view value) {
    return Uri::EscapeDataString(value);
}

Response Error(int status, const std::string& error) {
    return Response::Json(Json::Object({{"error", error}}).ToString(), status);
}

// Built by position, as in the constructor's list, so a new field belongs at the end or every such
// list has to change. The userinfo route releases `verified` as "email_verified" and `adult` as
// "isadult".
struct User {
    std::string id, username, nickname;
    bool verified = false, adult = false;
};

/// What one authorization request asked for; a code carries it to the token endpoint.
struct Grant {
    // SignIn and LiteAccount fill these by position, and all but the last are strings, so swapping
    // two would still compile. `challenge` and `method` are the PKCE pair that Exchange checks the
    // verifier against.
    std::string clientId, redirect, challenge, method, nonce, scope, userId;
    int64_t expires = 0;
};

// One shape for access, refresh and registration tokens; the map that holds a token decides what
// it is good for. A registration token has no user and no scope.
struct Token {
    std::string userId;
    int64_t expires = 0;
    std::string scope;  ///< what the grant asked for, which decides the claims released
};

/// Whether the space-separated `scope` holds `wanted`.
bool HasScope(std::string_view scope, std::string_view wanted) {
    // Compares whole words, so "emails" does not match "email". For "openid email" the first pass
    // compares "openid" and cuts past the space, and the second finds "email". Without a space,
    // `substr(0, npos)` takes all that is left, and the scope is then emptied to end the loop.
    while (!scope.empty()) {
        const size_t space = scope.find(' ');
        if (scope.substr(0, space) == wanted) return true;
        scope = space == std::string_view::npos ? std::string_view{} : scope.substr(space + 1);
    }
    return false;
}

class Provider final : public AccountProvider {
public:
    // The key pair is made afresh for each provider, so an ID token signed by an earlier one does
    // not verify against this key set. The user ids are fixed, so they stay the same from run to
    // run.
    Provider(Server& server, AccountProviderOptions options) : _server(server), _options(std::move(options)) {
        _key = EVP_RSA_gen(2048);
        for (const User& user : {User{"0b6c1f7e-2a1d-4c8e-9f3a-6e5d4c3b2a10", "ada", "Ada", true, true},
                                 User{"5d2e8a1c-7b3f-4e6d-a9c0-1f2e3d4c5b6a", "tom", "Tom", false, false},
                                 User{"9a8b7c6d-5e4f-4a3b-8c2d-1e0f9a8b7c6d", "kim", "Kim", true, false}}) {
            _users[user.id] = user;
        }
    }
    ~Provider() override { EVP_PKEY_free(_key); }

    std::string Issuer() const override { return _server.Url("/kivoid"); }

    // Sets the end to zero instead of erasing, which Bearer treats as run out. Refresh tokens are
    // left alone, so a client can still obtain a new access token, which is what makes this useful
    // for exercising renewal.
    void ExpireAccessTokens() override {
        const std::lock_guard lock(_mutex);
        for (auto& [token, entry] : _accessTokens) entry.expires = 0;
    }

    // Builds the compact form header.payload.signature. The signature covers the encoded text,
    // exactly as returned, because a verifier hashes those characters and not the JSON. The header
    // is not inspected: whatever "alg" it names, the signature is RSA with SHA-256.
    std::string Sign(const std::string& headerJson, const std::string& payloadJson) const override {
        const std::string input = ToBase64Url(headerJson) + "." + ToBase64Url(payloadJson);
        EVP_MD_CTX* context = EVP_MD_CTX_new();
        size_t length = 0;
        std::string signature;
        // The call with a null buffer only asks for the largest signature size. The second call
        // writes the signature and sets the real length, to which the string is then cut.
        if (EVP_DigestSignInit(context, nullptr, EVP_sha256(), nullptr, _key) == 1 &&
            EVP_DigestSign(context, nullptr, &length, reinterpret_cast<const unsigned char*>(input.data()),
                           input.size()) == 1) {
            signature.resize(length);
            EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length,
                           reinterpret_cast<const unsigned char*>(input.data()), input.size());
            signature.resize(length);
        }
        EVP_MD_CTX_free(context);
        return input + "." + ToBase64Url(signature);
    }

    // Publishes only the public half of the key. Both numbers are base64url of their big-endian
    // bytes: the usual exponent 65537 is 01 00 01, which gives "AQAB".
    std::string KeySetJson() const override {
        return Json::Object(
                   {{"keys", Json::Array({Json::Object({{"kty", "RSA"},
                                                        {"use", "sig"},
                                                        {"kid", KEY_ID},
                                                        {"alg", "RS256"},
                                                        {"n", ToBase64Url(Number(OSSL_PKEY_PARAM_RSA_N))},
                                                        {"e", ToBase64Url(Number(OSSL_PKEY_PARAM_RSA_E))}})})}})
            .ToString();
    }

    void AddRoutes();

private:
    // Stands in both the ID token header and the key set; a client uses it to find the key for a
    // token, so the two must agree.
    static constexpr const char* KEY_ID = "kivo-demo-1";

    // Starts from a null pointer so that OpenSSL allocates the number, which is why it is freed
    // here. BN_num_bytes counts no leading zero bytes, as the key set format requires.
    std::string Number(const char* name) const {
        BIGNUM* number = nullptr;
        EVP_PKEY_get_bn_param(_key, name, &number);
        std::string bytes(static_cast<size_t>(BN_num_bytes(number)), '\0');
        BN_bn2bin(number, reinterpret_cast<unsigned char*>(bytes.data()));
        BN_free(number);
        return bytes;
    }

    bool RedirectAllowed(const std::string& redirect) const {
        for (const std::string& allowed : _options.redirects) {
            if (redirect == allowed) return true;
        }
        for (const int port : _options.loopbackPorts) {
            if (redirect == "http://127.0.0.1:" + std::to_string(port)) return true;
        }
        return false;
    }

    /// The user of a bearer token that has not run out, or nothing; `scope`, when given, receives the token's scope.
    const User* Bearer(const Request& request, std::string* scope = nullptr) {
        // Needs `_mutex` held by the caller, for the lookups and for as long as the returned
        // pointer is used, since it points into `_users`. The 7 is the length of "Bearer ". A
        // token whose end equals the current second has already run out, and `scope` is written
        // only once the token is accepted.
        const std::string header = request.Header("Authorization").value_or("");
        if (!header.starts_with("Bearer ")) return nullptr;
        const auto token = _accessTokens.find(header.substr(7));
        if (token == _accessTokens.end() || token->second.expires <= Now()) return nullptr;
        if (scope) *scope = token->second.scope;
        const auto user = _users.find(token->second.userId);
        return user == _users.end() ? nullptr : &user->second;
    }

    Response Authorize(const Request& request, bool editing);
    Response SignIn(const Request& request);
    Response IssueCode(const Grant& grant, const Request& request);
    Response Exchange(const Request& request);
    Response Tokens(const Grant& grant, bool withRefresh);
    Response LiteAccount(const Request& request);
    Response Upgrade(const Request& request);
    Response Edit(const Request& request);

    Server& _server;
    AccountProviderOptions _options;
    EVP_PKEY* _key = nullptr;
    // Guards the maps below. It is not recursive, so Bearer, IssueCode and Tokens, which run with
    // it already held, must not lock it again. The key and the options do not change after
    // construction and are read without it.
    std::mutex _mutex;
    std::map<std::string, User> _users;
    std::map<std::string, Grant> _codes;
    // Kept apart so that one kind of token cannot pass for another: Bearer looks only among access
    // tokens, so a refresh token gets nothing from userinfo.
    std::map<std::string, Token> _accessTokens, _refreshTokens, _registrationTokens;
    std::map<std::string, std::string> _oneTimeTokens;    ///< token to user id
    std::map<std::string, std::string> _browserSessions;  ///< cookie to user id
};

// Serves the sign-in page and, with `editing`, the profile page, so both ask for the same valid
// authorization parameters. Failures are answered as a plain status and never redirected, because
// the redirect address may be the very thing that is wrong.
Response Provider::Authorize(const Request& request, bool editing) {
    const auto p = [&](const char* name) { return request.Parameter(name).value_or(""); };
    if (p("client_id") != _options.clientId) return Response::Status(400, "Unknown client");
    if (!RedirectAllowed(p("redirect_uri"))) return Response::Status(400, "The redirect address is not registered");
    if (p("response_type") != "code") return Response::Status(400, "Only the code flow is offered");
    // A request that leaves out the method is refused here; it is not taken as "plain".
    if (p("code_challenge").empty() ||
        (p("code_challenge_method") != "S256" && p("code_challenge_method") != "plain")) {
        return Response::Status(400, "PKCE is required");
    }
    // Carries every request parameter through the form, since the server remembers nothing between
    // showing the page and receiving the post. SignIn finds redirect, challenge, nonce, scope and
    // state in these fields.
    std::string hidden;
    for (const auto& [name, value] : request.parameters) {
        hidden += "<input type=\"hidden\" name=\"" + EscapeHtml(name) + "\" value=\"" + EscapeHtml(value) + "\">";
    }
    // The relative action "edit" resolves to "/kivoid/edit" from this page, as "signin" below
    // resolves to "/kivoid/signin".
    if (editing) {
        return Response::Html("<!doctype html><title>Edit profile</title><form method=\"post\" action=\"edit\">" +
                              hidden + "<input name=\"nickname\"><button>Save</button></form>");
    }
    std::string users;
    {
        // Held only while the users are read. The option's value is the username, which SignIn
        // looks up; the nickname is just the label.
        const std::lock_guard lock(_mutex);
        for (const auto& [id, user] : _users) {
            users += "<option value=\"" + EscapeHtml(user.username) + "\">" + EscapeHtml(user.nickname) + "</option>";
        }
    }
    // A sign-up shows a text field named "new_username" in place of the list, and SignIn tells the
    // two cases apart by that field alone.
    const bool signUp = p("acr_values").starts_with("flow:register");
    return Response::Html(
        "<!doctype html><title>Sign in</title><form method=\"post\" action=\"signin\">" + hidden +
        (signUp ? "<input name=\"new_username\">" : "<select name=\"username\">" + users + "</select>") +
        "<button>Continue</button></form>");
}

Response Provider::SignIn(const Request& request) {
    const auto p = [&](const char* name) { return request.Parameter(name).value_or(""); };
    // Checked again because the values come back from the browser as form fields, which need not
    // be the ones that Authorize accepted.
    if (p("client_id") != _options.clientId || !RedirectAllowed(p("redirect_uri"))) {
        return Response::Status(400, "Unknown client or redirect address");
    }
    const std::lock_guard lock(_mutex);
    std::string userId;
    // A filled "new_username" creates an account that counts as verified at once and uses the name
    // as nickname too. If it is blank, the lookup below runs and normally ends in "No such user".
    if (!p("new_username").empty()) {
        User user{Random(), p("new_username"), p("new_username"), true, p("adultexperience") == "true"};
        userId = user.id;
        _users[user.id] = user;
    } else {
        // Runs through all users without stopping, so if two share a username the last in id order
        // is taken.
        for (const auto& [id, user] : _users) {
            if (user.username == p("username")) userId = id;
        }
    }
    if (userId.empty()) return Response::Status(400, "No such user");
    // The code is good for 60 seconds. An empty challenge is not refused here, but such a code
    // can't be redeemed: Exchange wants a verifier of at least 43 characters, and neither it nor
    // its digest equals an empty string.
    const Grant grant{
        p("client_id"), p("redirect_uri"), p("code_challenge"), p("code_challenge_method"), p("nonce"), p("scope"),
        userId,         Now() + 60};
    Response response = IssueCode(grant, request);
    const std::string cookie = Random();
    // Remembers the browser for Edit, which has no other way to know the user. The cookie's path
    // covers "/kivoid/edit", and HttpOnly keeps it from page scripts.
    _browserSessions[cookie] = userId;
    return response.With("Set-Cookie", "kivo_account=" + cookie + "; Path=/kivoid; HttpOnly; Secure");
}

// Expects `_mutex` to be held. `state` is not part of the grant; it goes straight back from the
// request so that the client can match the answer to its question.
Response Provider::IssueCode(const Grant& grant, const Request& request) {
    const std::string code = Random();
    _codes[code] = grant;
    const std::string state = request.Parameter("state").value_or("");
    // With "form_post" the browser gets a page that submits itself to the client's address, which
    // keeps the code out of the URL. Any other value falls back to the query.
    if (request.Parameter("response_mode").value_or("query") == "form_post") {
        std::string fields;
        // The first entry spells out the pair type, because the list's element type can't be
        // deduced from the bare braces that follow.
        for (const auto& [name, value] : {std::pair<std::string, std::string>{"code", code},
                                          {"scope", grant.scope},
                                          {"state", state},
                                          {"session_state", "s1"}}) {
            fields += "<input type=\"hidden\" name=\"" + name + "\" value=\"" + EscapeHtml(value) + "\">";
        }
        return Response::Html(
            "<!doctype html><body onload=\"document.forms[0].submit()\"><form method=\"post\" "
            "action=\"" +
            EscapeHtml(grant.redirect) + "\">" + fields + "</form></body>");
    }
    // `scope` and `state` are encoded because an "&" in either would start a new parameter; the
    // code needs no encoding. The "?" is added unconditionally, so a registered redirect address
    // must not have a query of its own.
    return Response::Redirect(grant.redirect + "?code=" + code + "&scope=" + FormValue(grant.scope) +
                              "&state=" + FormValue(state) + "&session_state=s1");
}

// Expects `_mutex` to be held. The access token is a random key into `_accessTokens` and carries
// nothing itself; only the ID token is signed and readable by the client.
Response Provider::Tokens(const Grant& grant, bool withRefresh) {
    const std::string access = Random();
    _accessTokens[access] = {grant.userId, Now() + _options.accessTokenSeconds, grant.scope};
    Json reply = Json::Object(
        {{"access_token", access}, {"token_type", "Bearer"}, {"expires_in", int64_t(_options.accessTokenSeconds)}});
    if (!grant.nonce.empty() || withRefresh) {
        // "aud" and "nonce" let the client check that the token was made for it and for the
        // request it sent. "iss" comes from Issuer, as in the discovery document, since clients
        // compare the two.
        const Json claims = Json::Object({{"iss", Issuer()},
                                          {"sub", grant.userId},
                                          {"aud", grant.clientId},
                                          {"iat", Now()},
                                          {"exp", Now() + _options.idTokenSeconds},
                                          {"nonce", grant.nonce}});
        const Json header = Json::Object({{"alg", "RS256"}, {"typ", "JWT"}, {"kid", KEY_ID}});
        reply.Set("id_token", Sign(header.ToString(), claims.ToString()));
    }
    if (withRefresh) {
        const std::string refresh = Random();
        // 30 * 24 * 3600 is 2,592,000 seconds, or 30 days. The scope is stored again so that
        // access tokens renewed later release the same claims.
        _refreshTokens[refresh] = {grant.userId, Now() + 30 * 24 * 3600, grant.scope};
        reply.Set("refresh_token", refresh);
    }
    return Response::Json(reply.ToString()).With("Cache-Control", "no-store");
}

Response Provider::Exchange(const Request& request) {
    const auto p = [&](const char* name) { return request.Parameter(name).value_or(""); };
    // Held over the whole exchange, so finding and erasing a code is one step and two requests
    // with the same code can't both succeed.
    const std::lock_guard lock(_mutex);
    const std::string grantType = p("grant_type");
    if (grantType == "authorization_code") {
        const auto found = _codes.find(p("code"));
        if (found == _codes.end()) return Error(400, "invalid_grant");
        // A copy, because erasing the entry ends the life of what `found` points to.
        const Grant grant = found->second;
        _codes.erase(found);  // single use, also when the rest is wrong
        if (grant.expires <= Now() || grant.clientId != p("client_id") || grant.redirect != p("redirect_uri")) {
            return Error(400, "invalid_grant");
        }
        const std::string verifier = p("code_verifier");
        // For S256 the client sent the base64url of the verifier's SHA-256 digest, so the same is
        // computed here; otherwise the challenge is the verifier itself. The lower limit of 43 is
        // the one PKCE sets, the length of 32 bytes in base64url.
        const std::string expected = grant.method == "S256" ? ToBase64Url(Sha256(verifier)) : verifier;
        if (verifier.size() < 43 || expected != grant.challenge) return Error(400, "invalid_grant");
        return Tokens(grant, true);
    }
    if (grantType == "refresh_token") {
        if (p("client_id") != _options.clientId) return Error(401, "invalid_client");
        const auto found = _refreshTokens.find(p("refresh_token"));
        if (found == _refreshTokens.end() || found->second.expires <= Now()) return Error(400, "invalid_grant");
        // No new refresh token: the client keeps the one it holds.
        const std::string access = Random();
        // User and scope come from the refresh token, not from the request, so a renewal can't
        // widen the scope. No ID token is sent with this reply.
        _accessTokens[access] = {found->second.userId, Now() + _options.accessTokenSeconds, found->second.scope};
        return Response::Json(Json::Object({{"access_token", access},
                                            {"token_type", "Bearer"},
                                            {"expires_in", int64_t(_options.accessTokenSeconds)}})
                                  .ToString())
            .With("Cache-Control", "no-store");
    }
    if (grantType == "client_credentials") {
        // The whole header is compared with the Basic form of "id:secret", so a missing header
        // fails like a wrong one.
        const std::string expected = "Basic " + ToBase64(_options.guestClientId + ":" + _options.guestClientSecret);
        if (request.Header("Authorization").value_or("") != expected) return Error(401, "invalid_client");
        if (p("scope") != "backend-registration") return Error(400, "invalid_scope");
        const std::string token = Random();
        // Lasts 300 seconds and names no user, since it stands for the client itself. Only
        // LiteAccount looks in this map.
        _registrationTokens[token] = {"", Now() + 300};
        return Response::Json(Json::Object({{"access_token", token}, {"token_type", "Bearer"}}).ToString());
    }
    return Error(400, "unsupported_grant_type");
}

// Makes a guest and hands back a code directly as JSON, with no page or redirect. The client
// redeems it through Exchange with its PKCE verifier like any other code.
Response Provider::LiteAccount(const Request& request) {
    const auto p = [&](const char* name) { return request.Parameter(name).value_or(""); };
    const std::lock_guard lock(_mutex);
    const std::string header = request.Header("Authorization").value_or("");
    // A header without the prefix yields the end iterator, so it shares the check for an unknown
    // token. The registration token is not used up and can register further guests until it runs
    // out.
    const auto token =
        header.starts_with("Bearer ") ? _registrationTokens.find(header.substr(7)) : _registrationTokens.end();
    if (token == _registrationTokens.end() || token->second.expires <= Now()) return Error(401, "invalid_token");
    // Stricter than Authorize: only S256 is taken here.
    if (p("client_id") != _options.clientId || !RedirectAllowed(p("redirect_uri")) ||
        p("code_challenge_method") != "S256" || p("code_challenge").empty()) {
        return Error(400, "invalid_request");
    }
    // The id and the name come from separate random strings, so the visible name gives away
    // nothing of the id. A guest starts unverified; Upgrade changes that.
    const User guest{Random(), "guest-" + Random().substr(0, 6), "Guest", false, false};
    _users[guest.id] = guest;
    const std::string code = Random();
    _codes[code] = {p("client_id"), p("redirect_uri"), p("code_challenge"), "S256", p("nonce"),
                    p("scope"),     guest.id,          Now() + 60};
    return Response::Json(
        Json::Object({{"code", code}, {"scope", p("scope")}, {"state", p("state")}, {"session_state", "s1"}})
            .ToString());
}

Response Provider::Upgrade(const Request& request) {
    const std::lock_guard lock(_mutex);
    const auto ott = _oneTimeTokens.find(request.Parameter("ott").value_or(""));
    if (ott == _oneTimeTokens.end()) return Response::Status(400, "The one-time token is not valid");
    const std::string userId = ott->second;
    // Used up before the return address is checked, so a request with a wrong address still costs
    // the token. The user id is copied first because the erase destroys the entry.
    _oneTimeTokens.erase(ott);
    const std::string returnUrl = request.Parameter("returnUrl").value_or("");
    if (!RedirectAllowed(returnUrl)) return Response::Status(400, "The return address is not registered");
    // Shows in the next userinfo answer even for access tokens issued earlier, since those look
    // the user up each time.
    _users[userId].verified = true;
    return Response::Redirect(returnUrl);
}

Response Provider::Edit(const Request& request) {
    const std::lock_guard lock(_mutex);
    const std::string cookies = request.Header("Cookie").value_or("");
    const size_t at = cookies.find("kivo_account=");
    // The 13 is the length of "kivo_account=". In "a=1; kivo_account=xyz; b=2" the name starts at
    // 5 and the semicolon is at 21, so 21 - 5 - 13 = 3 characters are taken from 18. Without a
    // semicolon the count is huge and substr stops at the end of the string.
    const std::string cookie = at == std::string::npos ? "" : cookies.substr(at + 13, cookies.find(';', at) - at - 13);
    const auto session = _browserSessions.find(cookie);
    if (session == _browserSessions.end()) return Response::Status(401, "Sign in first");
    const std::string redirect = request.Parameter("redirect_uri").value_or("");
    // Comes before the change, so a refused request leaves the nickname as it was. A missing
    // nickname is stored as an empty one.
    if (!RedirectAllowed(redirect)) return Response::Status(400, "The redirect address is not registered");
    _users[session->second].nickname = request.Parameter("nickname").value_or("");
    return Response::Redirect(redirect);
}

void Provider::AddRoutes() {
    // Put together on each request, so the endpoints follow the address that the server reports at
    // that moment.
    const auto discovery = [this](const Request&) {
        const std::string base = Issuer();
        return Response::Json(
            Json::Object(
                {{"issuer", base},
                 {"authorization_endpoint", base + "/authorize"},
                 {"token_endpoint", base + "/token"},
                 {"userinfo_endpoint", base + "/userinfo"},
                 {"jwks_uri", base + "/jwks"},
                 {"response_types_supported", Json::Array({"code"})},
                 {"response_modes_supported", Json::Array({"query", "form_post"})},
                 {"subject_types_supported", Json::Array({"public"})},
                 {"id_token_signing_alg_values_supported", Json::Array({"RS256"})},
                 {"code_challenge_methods_supported", Json::Array({"S256"})},
                 {"grant_types_supported", Json::Array({"authorization_code", "refresh_token", "client_credentials"})}})
                .ToString());
    };
    _server.Get("/kivoid/.well-known/openid-configuration", discovery);
    _server.Get("/kivoid/openid-configuration", discovery);
    // The registration entries lead to the ordinary authorize page, which offers a new account
    // only when "acr_values" starts with "flow:register".
    _server.Get("/kivoid/url-configuration", [this](const Request&) {
        const std::string base = Issuer();
        return Response::Json(Json::Object({{"RegisterPlayAccountPage", base + "/authorize"},
                                            {"RegisterAccountPage", base + "/authorize"},
                                            {"EditAccountPage", base + "/edit"},
                                            {"UpgradeAccountPage", base + "/upgrade?x=1"},
                                            {"RegisterChildAccountPage", base + "/authorize"}})
                                  .ToString());
    });
    _server.Get("/kivoid/jwks", [this](const Request&) { return Response::Json(KeySetJson()); });
    _server.Get("/kivoid/authorize", [this](const Request& request) { return Authorize(request, false); });
    _server.Post("/kivoid/signin", [this](const Request& request) { return SignIn(request); });
    _server.Post("/kivoid/token", [this](const Request& request) { return Exchange(request); });
    _server.Get("/kivoid/edit", [this](const Request& request) { return Authorize(request, true); });
    _server.Post("/kivoid/edit", [this](const Request& request) { return Edit(request); });
    _server.Get("/kivoid/upgrade", [](const Request& request) {
        // The one-time token travels in the fragment, which only the page sees.
        std::string hidden;
        for (const auto& [name, value] : request.parameters) {
            hidden += "<input type=\"hidden\" name=\"" + EscapeHtml(name) + "\" value=\"" + EscapeHtml(value) + "\">";
        }
        // The script copies the fragment without its "#" into the "ott" field, and the post then
        // delivers it to Upgrade. The query's parameters, such as "returnUrl", go along as hidden
        // fields.
        return Response::Html("<!doctype html><title>Upgrade</title><form method=\"post\" action=\"upgrade\">" +
                              hidden +
                              "<input type=\"hidden\" name=\"ott\" id=\"ott\"><button>Verify</button></form><script>"
                              "document.getElementById('ott').value=location.hash.substring(1);</script>");
    });
    _server.Post("/kivoid/upgrade", [this](const Request& request) { return Upgrade(request); });
    _server.Post("/kivoid/api/v1/LiteAccount/auto-register",
                 [this](const Request& request) { return LiteAccount(request); });
    _server.Get("/kivoid/userinfo", [this](const Request& request) {
        // Held to the end of the handler, because `user` points into the shared map and another
        // request could change the entry while it is read.
        const std::lock_guard lock(_mutex);
        std::string scope;
        const User* user = Bearer(request, &scope);
        if (!user) return Error(401, "invalid_token").With("WWW-Authenticate", "Bearer error=\"invalid_token\"");
        Json claims = Json::Object({{"sub", user->id},
                                    {"preferred_username", user->username},
                                    {"name", user->nickname},
                                    {"nickname", user->nickname},
                                    {"isadult", user->adult}});
        // As a standard provider does, the address and whether it was verified come only with the e-mail scope.
        if (HasScope(scope, "email")) {
            claims.Set("email", user->username + "@example.org");
            claims.Set("email_verified", user->verified);
        }
        return Response::Json(claims.ToString()).With("Cache-Control", "no-store");
    });
    // Trades a valid access token for a one-time token. It has no end time and stays usable until
    // Upgrade takes it, even if the access token runs out in between.
    _server.Get("/identity/api/v1/onetimetoken/issue", [this](const Request& request) {
        const std::lock_guard lock(_mutex);
        const User* user = Bearer(request);
        if (!user) return Error(401, "invalid_token");
        const std::string token = Random();
        _oneTimeTokens[token] = user->id;
        return Response::Json(Json::Object({{"ott", token}}).ToString()).With("Cache-Control", "no-store");
    });
}

}  // namespace

// The handlers capture the provider without owning it, so the returned pointer must be kept for as
// long as these routes can be called.
std::shared_ptr<AccountProvider> AddAccountProvider(Server& server, AccountProviderOptions options) {
    auto provider = std::make_shared<Provider>(server, std::move(options));
    provider->AddRoutes();
    return provider;
}

}  // namespace KIVO::Services
