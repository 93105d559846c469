#include <gmock/gmock.h>

#include "base/crypto.h"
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
    const struct {
        const char *text, *bytes;
    } cases[] = {{"YWJj", "abc"}, {"YWI", "ab"}, {"YQ", "a"}, {"-_8", "\xfb\xff"}};
    for (const auto& c : cases) EXPECT_EQ(Conversion::ConvertFromBase64UrlToBytes(c.text), c.bytes) << c.text;
    for (const char* bad : {"Y", "YW!j", "YW J"}) {
        EXPECT_THROW(Conversion::ConvertFromBase64UrlToBytes(bad), FormatException) << bad;
    }
}

TEST(FormEscape, EscapesAsAnHtmlFormDoes) {
    EXPECT_EQ(FormEscape("http://127.0.0.1:5000"), "http%3a%2f%2f127.0.0.1%3a5000");
    EXPECT_EQ(FormEscape("openid profile"), "openid+profile");
    EXPECT_EQ(FormEscape("flow:registerchild"), "flow%3aregisterchild");
    EXPECT_EQ(FormEscape("a-._~*()b"), "a-._~*()b");
    EXPECT_EQ(FormEscape("@&;<=>?\"'\\!#%+$,{}|^[]`"),
              "%40%26%3b%3c%3d%3e%3f%22%27%5c%21%23%25%2b%24%2c%7b%7d%7c%5e%5b%5d%60");
    EXPECT_EQ(FormEscape("\xc3\xa9\n"), "%c3%a9%0a");
}

TEST(Pkce, GivesTheChallengeOfThePublishedExample) {
    // The verifier and challenge of the PKCE standard's worked example.
    EXPECT_EQ(S256Challenge("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
    const std::string verifier = RandomUrlToken();
    EXPECT_EQ(verifier.size(), 43u);
    EXPECT_NE(verifier, RandomUrlToken());
}

TEST(AuthReply, SplitsPiecesKeepsValuesEncodedSkipsBarePiecesAndRefusesRepeatedKeys) {
    EXPECT_THAT(ParseAuthReply("code=abc&scope=openid&state=xyz&session_state=s1"),
                testing::ElementsAre(testing::Pair("code", "abc"), testing::Pair("scope", "openid"),
                                     testing::Pair("session_state", "s1"), testing::Pair("state", "xyz")));
    EXPECT_THAT(ParseAuthReply("code=a%2Bb=c&bare&&x="),
                testing::ElementsAre(testing::Pair("code", "a%2Bb"), testing::Pair("x", "")));
    EXPECT_TRUE(ParseAuthReply("").empty());
    EXPECT_THROW(ParseAuthReply("code=mine&code=theirs"), KIVOIDAuthenticationException);
}

/// Tokens signed by the demo provider's key, and its key set.
struct IdTokenTest : testing::Test {
    IdTokenTest() { keys = FromJsonText<Core::Configuration::JWKSConfiguration>(provider->KeySetJson()); }

    std::string Token(Json header, Json claims) const { return provider->Sign(header.ToString(), claims.ToString()); }
    Json Header() const { return Json::Object({{"alg", "RS256"}, {"kid", "kivo-demo-1"}}); }
    Json Claims() const {
        return Json::Object({{"iss", ISSUER}, {"aud", "client"}, {"exp", int64_t(2000)}, {"nonce", "n1"}});
    }

    static constexpr const char* ISSUER = "https://id.example/tenant/";
    const IdTokenExpectations expected{ISSUER, "client", "n1", 1000};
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
}

TEST_F(IdTokenTest, RefusesEveryForgery) {
    const std::string good = Token(Header(), Claims());
    const std::string body = good.substr(0, good.rfind('.'));
    const auto with = [&](const char* claim, Json value) {
        Json claims = Claims();
        claims.Set(claim, value);
        return Token(Header(), claims);
    };
    // HS256 keyed with the public modulus, as a confused verifier would check it.
    const std::string hsInput = ToBase64Url(Json::Object({{"alg", "HS256"}, {"kid", "kivo-demo-1"}}).ToString()) + "." +
                                ToBase64Url(Claims().ToString());
    const std::string otherKey = [&] {
        TempFolder otherFolder;
        Services::Server otherServer{otherFolder.Path()};
        return Services::AddAccountProvider(otherServer)->Sign(Header().ToString(), Claims().ToString());
    }();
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
        EXPECT_ANY_THROW(CheckIdToken(forgery.token, keys, expected)) << forgery.name;
    }
}

TEST_F(IdTokenTest, NamesTheFaultOfAKeySetOrTokenThatCannotServe) {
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
