/*
 * Checks the steps of a sign-in one by one: decoding and escaping text, making the PKCE challenge,
 * splitting the reply and checking the ID token. For the token tests a demo provider signs a
 * header and claims, and CheckIdToken gets the result together with the provider's key set and the
 * expected values. The refusals start from a good token or key set and change a detail, so that
 * the detail is what must be noticed. The last test lets the openssl command sign instead, so that
 * a mistake shared by the provider and the checker cannot hide.
 */
#include <gmock/gmock.h>

#include "base/crypto.h"
#include "base/files.h"
#include "base/json.h"
#include "base/json_record.h"
#include "community/account/conversion.h"
#include "community/account/id_token_check.h"
#include "services/account_provider.h"
#include "support/process/temp_folder.h"

namespace KIVO::Testing {
namespace {

using namespace KIVOID;

TEST(Conversion, PadsBase64UrlByItsLengthAndRefusesWhatIsNone) {
    // Texts of 4, 3, 2 and 3 characters need 0, 1, 2 and 1 characters of padding. The last one
    // also uses the minus and the underscore, the two characters that differ from plain base64.
    const struct {
        const char *text, *bytes;
    } cases[] = {{"YWJj", "abc"}, {"YWI", "ab"}, {"YQ", "a"}, {"-_8", "\xfb\xff"}};
    for (const auto& c : cases) EXPECT_EQ(Conversion::ConvertFromBase64UrlToBytes(c.text), c.bytes) << c.text;
    // A single character carries six bits, less than one byte, so no padding can complete it. The
    // other two have a valid length of four and must be refused for the character that is not in
    // the alphabet.
    for (const char* bad : {"Y", "YW!j", "YW J"}) {
        EXPECT_THROW(Conversion::ConvertFromBase64UrlToBytes(bad), FormatException) << bad;
    }
}

TEST(FormEscape, EscapesAsAnHtmlFormDoes) {
    EXPECT_EQ(FormEscape("http://127.0.0.1:5000"), "http%3a%2f%2f127.0.0.1%3a5000");
    // A space becomes a plus sign as in form bodies, not %20 as in a URL path.
    EXPECT_EQ(FormEscape("openid profile"), "openid+profile");
    EXPECT_EQ(FormEscape("flow:registerchild"), "flow%3aregisterchild");
    EXPECT_EQ(FormEscape("a-._~*()b"), "a-._~*()b");
    EXPECT_EQ(FormEscape("@&;<=>?\"'\\!#%+$,{}|^[]`"),
              "%40%26%3b%3c%3d%3e%3f%22%27%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60");
    // Escaping works on bytes: the accented letter is two bytes in UTF-8 and gives two escapes.
    // The line feed shows that a value below 16 keeps its leading zero.
    EXPECT_EQ(FormEscape("\xc3\xa9\n"), "%c3%a9%0a");
}

TEST(Pkce, GivesTheChallengeOfThePublishedExample) {
    // The verifier and challenge of the PKCE standard's worked example.
    EXPECT_EQ(S256Challenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
    const std::string verifier = RandomUrlToken();
    // 32 bytes are 256 bits, and at six bits a character that makes 43 characters without padding.
    // It is also the shortest verifier that PKCE allows.
    EXPECT_EQ(verifier.size(), 43u);
    EXPECT_NE(verifier, RandomUrlToken());
}

TEST(AuthReply, SplitsPiecesKeepsValuesEncodedSkipsBarePiecesAndRefusesRepeatedKeys) {
    EXPECT_THAT(ParseAuthReply("code=abc&scope=openid&state=xyz&session_state=s1"),
                testing::ElementsAre(testing::Pair("code", "abc"), testing::Pair("scope", "openid"),
                                     testing::Pair("session_state", "s1"), testing::Pair("state", "xyz")));
    // The value ends at the second equals sign, so "=c" is dropped, and %2B stays as it was sent.
    // "bare" and the empty piece between the two ampersands have no equals sign and are skipped,
    // while "x=" counts as a key with an empty value.
    EXPECT_THAT(ParseAuthReply("code=a%2Bb=c&bare&&x="),
                testing::ElementsAre(testing::Pair("code", "a%2Bb"), testing::Pair("x", "")));
    EXPECT_TRUE(ParseAuthReply("").empty());
    // Picking either value would let the order of the pieces decide which code is used.
    EXPECT_THROW(ParseAuthReply("code=mine&code=theirs"), KIVOIDAuthenticationException);
}

/// Tokens signed by the demo provider's key, and its key set.
struct IdTokenTest : testing::Test {
    IdTokenTest() { keys = FromJsonText<Core::Configuration::JWKSConfiguration>(provider->KeySetJson()); }

    // Signs whatever it is given, so a test can get a valid signature on contents that must still
    // be refused.
    std::string Token(Json header, Json claims) const { return provider->Sign(header.ToString(), claims.ToString()); }
    Json Header() const { return Json::Object({{"alg", "RS256"}, {"kid", "kivo-demo-1"}}); }
    Json Claims() const {
        return Json::Object({{"iss", ISSUER}, {"aud", "client"}, {"exp", int64_t(2000)}, {"nonce", "n1"}});
    }

    static constexpr const char* ISSUER = "https://id.example/tenant/";
    // The last value is the time to check against, which keeps the tests independent of the real
    // clock. Claims that expire at 2000 pass at 1000, and a token that expires at exactly 1000 is
    // already refused.
    const IdTokenExpectations expected{ISSUER, "client", "n1", 1000};
    // The order of these members matters: the server needs the folder's path and the provider
    // needs the server. Destruction runs in reverse, so the folder goes after both. The key set is
    // read in the constructor's body, when the provider exists.
    TempFolder folder;
    Services::Server server{folder.Path()};
    std::shared_ptr<Services::AccountProvider> provider = Services::AddAccountProvider(server);
    Core::Configuration::JWKSConfiguration keys;
};

TEST_F(IdTokenTest, TakesAGoodTokenWithTheAudienceAsTextOrInAList) {
    EXPECT_NO_THROW(CheckIdToken(Token(Header(), Claims()), keys, expected));
    Json listed = Claims();
    listed.Set("aud", Json::Array({"other", "client"}));
    EXPECT_NO_THROW(CheckIdToken(Token(Header(), listed), keys, expected));
    // Without a key id, the only key of the set is taken.
    EXPECT_NO_THROW(CheckIdToken(Token(Json::Object({{"alg", "RS256"}}), Claims()), keys, expected));
    // A key set may leave out the key's algorithm, but not make it an encryption key.
    auto unnamed = keys;
    unnamed.keys[0].alg.clear();
    EXPECT_NO_THROW(CheckIdToken(Token(Header(), Claims()), unnamed, expected));
    unnamed.keys[0].use = "enc";
    EXPECT_THROW(CheckIdToken(Token(Header(), Claims()), unnamed, expected), KIVOIDAuthenticationException);
}

TEST_F(IdTokenTest, RefusesEveryForgery) {
    const std::string good = Token(Header(), Claims());
    // Header and payload without the signature. Used alone, it is a token of two parts.
    const std::string body = good.substr(0, good.rfind('.'));
    // Changes one claim and signs again, so the signature holds and only the claim can be the
    // reason for the refusal.
    const auto with = [&](const char* claim, Json value) {
        Json claims = Claims();
        claims.Set(claim, value);
        return Token(Header(), claims);
    };
    // HS256 keyed with the public modulus, as a confused verifier would check it.
    const std::string hsInput = ToBase64Url(Json::Object({{"alg", "HS256"}, {"kid", "kivo-demo-1"}}).ToString()) + "." +
                                ToBase64Url(Claims().ToString());
    // A second provider in its own folder signs the same header and claims, so the key id matches
    // and only the signature can give it away. The lambda keeps that folder and server alive until
    // the signing is done.
    const std::string otherKey = [&] {
        TempFolder otherFolder;
        Services::Server otherServer{otherFolder.Path()};
        return Services::AddAccountProvider(otherServer)->Sign(Header().ToString(), Claims().ToString());
    }();
    // The wrong issuer lacks only the final slash, so issuers must match to the character. The cut
    // signature loses four characters, which are three whole bytes, so it can still be decoded and
    // has to fail as a signature.
    const struct {
        const char* name;
        std::string token;
    } forgeries[] = {
        {"alg none",
         ToBase64Url(R"({"alg":"none","kid":"kivo-demo-1"})") + "." + ToBase64Url(Claims().ToString()) + "."},
        {"HS256 with the public key", hsInput + "." + ToBase64Url(Sha256(keys.keys[0].n + hsInput))},
        {"another key", otherKey},
        {"unknown kid", Token(Json::Object({{"alg", "RS256"}, {"kid", "nobody"}}), Claims())},
        {"wrong iss", with("iss", "https://id.example/tenant")},
        {"wrong aud", with("aud", "intruder")},
        {"wrong nonce", with("nonce", "n2")},
        {"no nonce", with("nonce", nullptr)},
        {"expired", with("exp", int64_t(1000))},
        {"cut", body},
        {"cut signature", good.substr(0, good.size() - 4)},
        {"not base64", "%%%." + body.substr(body.find('.') + 1) + "." + good.substr(good.rfind('.') + 1)},
        {"payload changed",
         good.substr(0, good.find('.') + 1) + ToBase64Url(with("aud", "x")) + good.substr(good.rfind('.'))},
    };
    for (const auto& forgery : forgeries) {
        // The type of the exception is left open, because a damaged token can already fail while
        // it is decoded, before its claims are compared.
        EXPECT_ANY_THROW(CheckIdToken(forgery.token, keys, expected)) << forgery.name;
    }
}

TEST_F(IdTokenTest, NamesTheFaultOfAKeySetOrTokenThatCannotServe) {
    // EXPECT_THROW does not look at the message, so the exception is caught by hand. FAIL() stands
    // for the case that nothing was thrown.
    try {
        CheckIdToken("a.b", keys, expected);
        FAIL();
    } catch (const KIVOIDAuthenticationException& error) {
        EXPECT_STREQ(error.what(), "Invalid ID token. Must contain 3 parts.");
    }
    try {
        CheckIdToken(Token(Header(), Claims()), {}, expected);
        FAIL();
    } catch (const KIVOIDAuthenticationException& error) {
        EXPECT_STREQ(error.what(), "The JWKS configuration doesn't contain any keys!");
    }
    auto hs = keys;
    // The token still says RS256 in its header. Only the key's own algorithm differs, so the key
    // set has to be checked as well as the token.
    hs.keys[0].alg = "HS256";
    try {
        CheckIdToken(Token(Header(), Claims()), hs, expected);
        FAIL();
    } catch (const KIVOIDAuthenticationException& error) {
        EXPECT_STREQ(error.what(), "Only RS256 is supported for JWT signature validation");
    }
}

}  // namespace
}  // namespace KIVO::Testing

namespace KIVO::Testing {
namespace {

/// Runs a shell command and returns what it printed; a failure fails the test.
std::string Shell(const std::string& command) {
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return output;
    // Appends by the count that fread gives, so output with zero bytes, such as a raw signature,
    // comes through whole.
    char buffer[4096];
    while (const size_t read = fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, read);
    EXPECT_EQ(pclose(pipe), 0) << command;
    return output;
}

// Reads two digits for each byte, so "0F10" gives the bytes 15 and 16. A single digit left at the
// end is dropped.
std::string FromHex(const std::string& hex) {
    std::string bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

TEST(IdTokenCheck, TakesATokenSignedByTheOpensslCommand) {
    // An independent signer: the key, the signature and the modulus all come from the command-line tool.
    TempFolder folder;
    const std::string key = (folder.Path() / "key.pem").string(), input = (folder.Path() / "input").string();
    Shell("openssl genpkey -algorithm RSA -pkeyopt rsa_keygen_bits:2048 -out '" + key + "' 2>/dev/null");
    // The signature covers exactly these bytes: encoded header, dot, encoded payload. The same
    // string goes to the file that openssl signs and to the front of the token, so it must not
    // change in between.
    const std::string signingInput =
        ToBase64Url(R"({"alg":"RS256","kid":"cli"})") + "." +
        ToBase64Url(R"({"iss":"https://id.example","aud":["app"],"exp":4102444800,"nonce":"n"})");
    WriteFileAtomically(input, signingInput);
    const std::string signature = Shell("openssl dgst -sha256 -sign '" + key + "' '" + input + "'");
    std::string modulus = Shell("openssl rsa -in '" + key + "' -noout -modulus 2>/dev/null");
    // The tool prints a name and an equals sign before the hex digits and a line feed after them.
    // Both must go, or FromHex would read them as digits.
    modulus = modulus.substr(modulus.find('=') + 1);
    modulus.erase(modulus.find_last_not_of("\n") + 1);

    Core::Configuration::JWKSConfiguration keys;
    // The command prints the modulus alone, so the exponent is written out here and has to match
    // the one openssl uses by default when it makes a key.
    keys.keys.push_back({.kty = "RSA", .kid = "cli", .e = "AQAB", .n = ToBase64Url(FromHex(modulus)), .alg = "RS256"});
    const IdTokenExpectations expected{"https://id.example", "app", "n", 1700000000};
    EXPECT_NO_THROW(CheckIdToken(signingInput + "." + ToBase64Url(signature), keys, expected));
    std::string flipped = signature;
    // One changed bit keeps the length and the encoding valid, so only the signature check itself
    // can notice it.
    flipped[10] = static_cast<char>(flipped[10] ^ 1);
    EXPECT_THROW(CheckIdToken(signingInput + "." + ToBase64Url(flipped), keys, expected), std::runtime_error);
}

}  // namespace
}  // namespace KIVO::Testing
